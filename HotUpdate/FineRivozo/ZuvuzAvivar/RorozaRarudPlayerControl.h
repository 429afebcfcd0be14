#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody2D;
class Text;
}  // namespace Engine

class RorozaRarudGameManager;

// The flyer: every press of the pointer sends it up (taps are not filtered, a tap on a button flaps too), gravity
// pulls it down; a "Finish" contact ends the run and each "Star" is a point, the stored best kept up to date during
// the run. While paused it hangs at its height.
class RorozaRarudPlayerControl : public Engine::Component {
public:
    static constexpr float kFlapSpeed = 7.0f;
    static constexpr float kOverPanelDelay = 1.0f;

    Engine::Handle<Engine::Rigidbody2D> rb;
    int moneyAmout = 0;
    Engine::Handle<Engine::Text> moneyAmoutText, CurrentScore, BestScore;
    // The star's sound; the flap's sound plays on the same source.
    Engine::Handle<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> Fly;
    Engine::Handle<RorozaRarudGameManager> gameManager;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::Routine GameOverSequence();
};
