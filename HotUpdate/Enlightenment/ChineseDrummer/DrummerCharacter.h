#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class CloneMap;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

// One word bubble: it glides from where it was made to a point above the drum in `_duration` seconds while the game
// is in play, and reports a miss once when it gets there unhit. A hit pops it: the bubble picture goes, a note shows
// and the bubble is gone 1.5 s later.
class DrummerCharacter : public Engine::Component {
public:
    static constexpr float kRise = 100.0f;
    static constexpr float kPopSeconds = 1.5f;

    using Callback = std::function<void(DrummerCharacter*, bool)>;

    Engine::Handle<Engine::Text> CharacterText;
    Engine::Handle<Engine::Transform> Target;
    std::vector<std::shared_ptr<Engine::Sprite>> NoteSprites;
    std::string Text;
    std::shared_ptr<Engine::AudioClip> Clip;

    float _duration = 6.0f;
    float _timer = 0.0f;
    Engine::Vector3 _startPos;
    Callback _callback;
    Engine::Handle<Engine::GameObject> _drum, _effect;
    Engine::Handle<Engine::Image> _note;
    bool _isHit = false;

    void InitData(const std::string& text, std::shared_ptr<Engine::AudioClip> clip, Callback callback);
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void PlayAnim();
    void PlayEffect();

private:
    bool _reported = false;
};
