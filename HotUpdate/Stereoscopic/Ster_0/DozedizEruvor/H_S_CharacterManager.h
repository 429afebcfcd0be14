#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundTemplateConfiguration.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine
class H_S_CharacterInforController;

// The character carousel: copies of every character in a row along z, the selected one in front at z = 0. A drag
// past the threshold moves the row with the pointer's speed; a release snaps the nearest character to the front in
// 0.3 s, where it stands enlarged and spinning.
class H_S_CharacterManager : public Engine::Component {
public:
    float characterSpace = 20.0f;
    float characterScale = 1.5f;
    float snapingCharacterTime = 0.3f;
    float characterRotatingSpeed = 50.0f;
    float characterResetRotationSpeed = 180.0f;
    float swipeThresholdX = 5.0f;
    float scrollSpeedFactor = 0.25f;
    Engine::Handle<Engine::Transform> roadsTrans;
    std::vector<Engine::Handle<Engine::ParticleSystem>> confettiEffects;
    std::vector<H_S_GroundTemplateConfiguration> groundTemplateConfigurations;

    std::vector<Engine::Handle<H_S_CharacterInforController>> listCharacterInforController;
    Engine::Handle<H_S_CharacterInforController> currentCharacterController;
    int currentCharacterIndex = 0;

    bool IsSnaping() const { return _isSnaping; }
    // The scale of a character `d` from the front.
    float ScaleAt(float d) const;
    // The character nearest to z = 0; of two as near, the one on the -z side.
    H_S_CharacterInforController* Nearest() const;

    void Start() override;
    void Update() override;
    void PlayConfettiEffects();

private:
    void MoveAll(float dz);
    Engine::Routine CRSnap(float distance);

    Engine::Vector2 _firstTouchPos;
    float _firstTouchTime = 0.0f;
    bool _isSnaping = false;
    bool _isClickedOnButton = false;
};
