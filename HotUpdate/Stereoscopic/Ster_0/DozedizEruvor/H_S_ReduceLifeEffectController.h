#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

// The lost-life marker: rises 15 and fades out over 1.5 s, then hides with its colours back.
class H_S_ReduceLifeEffectController : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::Handle<Engine::TextMesh> text;

    void OnCloned(const Engine::CloneMap& map) override;
    void MoveUp();

private:
    Engine::Routine MovingUp();
};
