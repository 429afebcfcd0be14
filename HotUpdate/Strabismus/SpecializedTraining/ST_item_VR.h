#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

class ST_GMBase;

// A point of the split-screen line: a world sprite with its number, speaking its number when it shows.
class ST_item_VR : public Engine::Component {
public:
    Engine::Handle<Engine::TextMesh> NumText;
    Engine::Handle<Engine::SpriteRenderer> SRenderer;
    Engine::Handle<Engine::AudioSource> SoundSource;
    Engine::Handle<ST_GMBase> GMVR;

    // Its parts on its own object and its child "Number": a copy of the template must not write into the
    // template's parts.
    void FindParts();
    void InitSet(std::shared_ptr<Engine::Sprite> s, std::shared_ptr<Engine::AudioClip> clip, const std::string& number,
                 float scale);
    void ShowImage(float timageTime);

private:
    Engine::Routine Shown(float seconds);

    std::shared_ptr<Engine::AudioClip> _soundClip;
};
