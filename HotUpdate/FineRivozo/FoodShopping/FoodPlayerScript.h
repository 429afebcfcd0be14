#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class AudioSource;
}

// The catcher of food shopping: follows the held pointer along the bottom, a tenth of a unit a frame at most, and
// takes what falls into its trigger. A press on a button or on a falling object does not move it.
class FoodPlayerScript : public Engine::Component {
public:
    static constexpr float kY = -2.6f;
    static constexpr float kStep = 0.1f;

    // Played on each food caught.
    Engine::Handle<Engine::AudioSource> CatchSound;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    static bool IsButton();
    void Move(float posX);
};
