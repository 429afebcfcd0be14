#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScrollerStyle.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

// The character shop's carousel: display copies of every character template in a row or on a ring. A drag scrolls it
// (the threshold counts the travel since the last frame that moved it), a release snaps to the nearest character,
// the centred one spins and shows its price, and the buttons unlock it with coins or select it.
class Quorrel_CharacterScroller : public ComponentSingleton<Quorrel_CharacterScroller> {
public:
    static constexpr float kSnapDone = 0.01f;

    Quorrel_ScrollerStyle scrollerStyle = Quorrel_ScrollerStyle::Line;
    Engine::Handle<Engine::GameObject> characterScrollerCamera;
    // Local to the carousel until it starts, then a world point.
    Engine::Vector3 centerPoint;
    float minScale = 1.0f;
    float maxScale = 1.5f;
    Engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 originalRotation{0.0f, 0.0f, 0.0f};
    float characterSpace = 3.0f;
    float moveForwardAmount = 2.0f;
    float characterScrollerRadius = 100.0f;
    float swipeThresholdX = 5.0f;
    float scrollSpeedFactor = 0.25f;
    float snapTime = 0.3f;
    float rotateSpeed = 30.0f;
    float resetRotateSpeed = 180.0f;

    Engine::Handle<Engine::Text> totalCoins, priceText;
    Engine::Handle<Engine::Image> priceImg;
    Engine::Handle<Engine::GameObject> selectButon, unlockButton, lockButton;

    std::vector<Engine::Handle<Engine::GameObject>> listCharacter;
    Engine::Handle<Engine::GameObject> currentCharacter, lastCurrentCharacter;
    Engine::RoutineHandle rotateRoutine;
    bool isCurrentCharacterRotating = false;
    bool hasMoved = false;
    Engine::Vector2 startPos, endPos;
    float startTime = 0.0f, endTime = 0.0f;
    float characterAngleSpace = 0.0f;
    float currentAngle = 0.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void UnlockCharacter();
    void SelectCharacter();

    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool resetRotation);
    void MoveAndScale(Engine::Transform* t, Engine::Vector3 move);
    void MoveAndScaleCircleVer(Engine::Transform* t, int index);
    Engine::GameObject* FindCharacterNearestToCenter() const;
    Engine::GameObject* FindCharacterNearestToCenterCircleVer() const;
    void SnapAndRotate(float snapDistance);
    void SnapAndRotateCircleVer();
    // The ring index nearest an angle: halves go to the even index, below 0 to the last, past the end to the first.
    int NearestRingIndex(float angle) const;

private:
    Engine::Routine CRRotateCharacter(Engine::Handle<Engine::Transform> t);
    Engine::Routine CRResetCharacterRotation(Engine::Handle<Engine::Transform> t);
    Engine::Routine CRSnap(float distance);
    Engine::Routine CRSnapCircle();
    void Drag();
    void AfterSnap(const Engine::Handle<Engine::GameObject>& before, bool wasSpinning);
    void ShowLabels();
    Engine::Vector3 CentreLocal() const;
    Engine::Vector3 RingPosition(int index) const;

    bool _built = false;
    Engine::RoutineHandle _snapRoutine;
};
