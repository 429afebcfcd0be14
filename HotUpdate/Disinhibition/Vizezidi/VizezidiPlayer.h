#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class VizezidiGameManager;

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

// The animal: a trigger the dragged piece is dropped onto; at difficulty 1 and 2 it wanders about the view.
class VizezidiPlayer : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> sprite;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<VizezidiGameManager> Instance;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
};
