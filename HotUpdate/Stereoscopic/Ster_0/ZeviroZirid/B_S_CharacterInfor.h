#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

// One skin of the snake: a model of head, body and tail. Its unlock flag is stored under its name; a free skin is
// unlocked when it is created. The head's material stands for the whole skin.
class B_S_CharacterInfor : public Engine::Component {
public:
    std::string characterName;
    int characterPrice = 0;
    Engine::Color lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color unlockedColor = Engine::Color::white;
    Engine::Handle<Engine::MeshFilter> headMeshFilter, bodyMeshFilter, tailMeshFilter;
    Engine::Handle<Engine::MeshRenderer> headRenderer, bodyRenderer, tailRenderer;
    Engine::RoutineHandle CRRotatingObject;
    int SequenceNumber = 0;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    bool IsUnlocked() const;
    std::shared_ptr<Engine::Mesh> HeadMesh() const;
    std::shared_ptr<Engine::Mesh> BodyMesh() const;
    std::shared_ptr<Engine::Material> Material() const;

    // Stores the flag, plays the unlock clip, takes the price from the total and shows the skin unlocked.
    void Unlock();
    // Spins about the vertical axis until stopped.
    void RotateThisObject(float speed);
    // Stops the spin and turns back to (0, 0, 0) over the vertical angle / 180 seconds, eased in and out.
    void StopRotateAndResetObject();

private:
    void Tint(Engine::Color color);
    Engine::Routine CRSpin(float speed);
    Engine::Routine CRTurnBack(float time);
};
