#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

// One skater character: rider and board. Its unlock flag is stored under "H_S_" + its name; a free one is unlocked
// when its object is made. Locked it stands tinted lockedColor, unlocked unlockedColor: each multiplies the colour of
// rider and board, so black stands a locked character in silhouette and white in its own colours.
class H_S_CharacterInforController : public H_S_BaseViewController {
public:
    std::string characterName;
    int characterPrice = 0;
    Engine::Color lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color unlockedColor = Engine::Color::white;
    Engine::Handle<Engine::MeshFilter> skaterMeshFilter, skateboardMeshFilter;
    Engine::Handle<Engine::MeshRenderer> skaterMeshRenderer, skateboardMeshRenderer;
    int SequenceNumber = 0;

    int CharacterPrice() const { return characterPrice; }
    void SetSequenceNumber(int number) { SequenceNumber = number; }
    std::shared_ptr<Engine::Mesh> SkaterMesh() const;
    std::shared_ptr<Engine::Mesh> SkateboardMesh() const;
    std::shared_ptr<Engine::Material> CharacterMaterial() const;
    bool IsUnlocked() const;

    // Dresses a rider and a board as the selected character of the game's list (nothing when there is none).
    static void DressAsSelected(Engine::MeshFilter* skater, Engine::MeshRenderer* skaterRenderer,
                                Engine::MeshFilter* board, Engine::MeshRenderer* boardRenderer);

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Stores the flag, plays the unlock clip, counts the price off the total after 0.15 s and shows it unlocked.
    // The caller has checked the price.
    void Unlock();
    void RotateThisCharacter(float speed);
    // Stops the spin and turns back to (0, 0, 0) over the heading / speed seconds.
    void ResetRotation(float speed);
    void MoveByVector(Engine::Vector3 dir);
    bool IsSpinning() const { return _spinning; }

private:
    void Tint(Engine::Color color);
    Engine::Routine CRSpin(float speed);
    Engine::Routine CRTurnBack(float speed);

    bool _spinning = false;
    // The colours of rider and board the tints multiply.
    Engine::Color _ownColors[2] = {Engine::Color::white, Engine::Color::white};
};
