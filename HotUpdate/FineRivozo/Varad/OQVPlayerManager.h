#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Collider;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrovane {

// The craft: steered by the joystick knob's direction at a fixed speed in its own axes (it faces the camera, so a
// knob pushed right moves it right on screen), held above the floor inside the corridor, scoring every frame by the
// level. A hit costs one of three lives and starts a 2 s blink in which further hits cost nothing; a life-up gives
// one back, also while blinking.
class OQVPlayerManager : public Engine::Component {
public:
    static constexpr int kLives = 3;
    static constexpr float kHeight = 0.5f;
    static constexpr float kMaxX = 2.9f;
    static constexpr float kMaxZ = 5.0f;
    static constexpr float kBlinkLow = 0.25f;
    static constexpr float kBlinkHigh = 0.85f;

    static inline int playerHealth = kLives;
    static inline int playerScore = 0;
    static inline bool reborn = false;

    // Scene data.
    std::vector<Engine::Handle<Engine::Image>> healthIcons;
    float speed = 3.0f;
    Engine::Handle<Engine::Text> scoreTextDynamic;
    Engine::Handle<Engine::RectTransform> joyStickBackTrans, joyStickTrans;
    Engine::Vector3 screenToWorldVector;
    std::shared_ptr<Engine::AudioClip> eatSfx, hitSfx;
    Engine::Handle<Engine::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void UpdateLives();
    void SetAlpha(float alpha);
    Engine::Routine Blink();

    Engine::Vector2 _knobRest;
};

}  // namespace Ostrovane
