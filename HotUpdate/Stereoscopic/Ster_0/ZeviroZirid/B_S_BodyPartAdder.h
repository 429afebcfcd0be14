#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class Collider;
class TextMesh;
}  // namespace Engine

// A numbered adder: the snake's head ("Player") takes it once, gaining its number of segments and a growth wave;
// it then shrinks away in 0.15 s and goes back to its pool at full scale with its number shown.
class B_S_BodyPartAdder : public Engine::Component {
public:
    Engine::Handle<Engine::TextMesh> textMesh;
    Engine::Handle<Engine::Collider> meshCollider;
    int bodyPartNumber = 0;
    bool isHitPlayer = false;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void InitValues(int number);
    int GetAddedBodyPart() const { return bodyPartNumber; }

private:
    void ShowNumber(bool shown);
    Engine::Routine CRScaleDown();
};
