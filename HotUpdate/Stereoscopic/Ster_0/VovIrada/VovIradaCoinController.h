#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace Engine

// A coin of a path piece: shown again one frame after its piece is placed, pulsing while shown; the flyer's touch
// gives one coin and one explosion and hides it until the piece comes round again. The pulse scales the renderer's
// object (the coin's own, or a child's when the scene puts it there, which leaves the collider's shape alone).
class VovIradaCoinController : public Engine::Component {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseHalfSeconds = 0.5f;

    Engine::Handle<Engine::Collider> meshCollider;
    Engine::Handle<Engine::MeshRenderer> meshRender;

    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Transform* Pulsed() const;
    Engine::Routine ShowNextFrame();
    Engine::Routine Pulse();

    // The size the coin is made at: each placement starts from it, so a pulse cut short by the piece being hidden
    // never leaves the coin bigger.
    Engine::Vector3 _baseScale{0.0f, 0.0f, 0.0f};
    bool _hasBase = false;
};
