#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class Collider2D;
}  // namespace Engine

// Animal grows' player animal: moves a lane up or down, and meets the lane animal its trigger touches.
class AGPlayer : public Engine::Component {
public:
    static constexpr float kLane = 1.5f;

    Engine::Handle<Engine::AudioSource> SoundSource;
    std::shared_ptr<Engine::AudioClip> ClipChick, ClipError;

    void MoveUPDown(bool up);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
