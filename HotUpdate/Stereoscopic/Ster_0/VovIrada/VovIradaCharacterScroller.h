#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

// The character shop: a row of copies of every flyer along world x, dragged by finger (the gain is the finger's
// speed), snapping to the copy nearest the centre slot on release; the centred copy grows, steps forward and spins,
// and the buttons buy it with coins or select it. Built the first time the shop is shown and kept afterwards.
class VovIradaCharacterScroller : public Engine::Component {
public:
    float minCharacterScale = 1.0f;
    float maxCharacterScale = 1.5f;
    float spaceBetweenCharacters = 15.0f;
    float movingAmount = 2.0f;
    float thresholdX = 5.0f;
    float rotatingSpeed = 50.0f;
    float snappingTime = 0.3f;
    float scrollingSpeed = 0.25f;
    Engine::Color lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color unlockColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Vector3 characterPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 originalAngles{0.0f, 0.0f, 0.0f};

    Engine::Handle<Engine::Text> totalCoinsTxt, characterPriceTxt;
    Engine::Handle<Engine::GameObject> characterPriceUI, selectButon, unlockButton;

    std::vector<Engine::Handle<Engine::GameObject>> listCharacter;
    Engine::Handle<Engine::GameObject> currentCharacter, lastCurrentCharacter;
    Engine::RoutineHandle rotateCR;
    Engine::Vector2 firstPos, currentPos;
    float firstTime = 0.0f, currentTime = 0.0f;
    bool isCurrentCharRotating = false;
    bool isMoving = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Buttons.
    void UnlockBtn();
    void SelectBtn();
    void BackBtn();

    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool isResetRotation);
    void MoveAndScaleCharacter(Engine::Transform* charTrans, Engine::Vector3 moveVector);
    Engine::GameObject* GetNearestCharacter() const;
    void SnappingAndRotating(float snapDistance);

private:
    Engine::Routine SnapRoutine(float snapDistance);
    Engine::Routine RotatingCharacter(Engine::Handle<Engine::Transform> charTrans);
    Engine::Routine ResetingCharRotation(Engine::Handle<Engine::Transform> charTrans);
    void Drag();
    void ShowPanel();
    void Tint(Engine::GameObject* copy, Engine::Color color) const;

    bool _built = false;
    int _shownCoins = -1;
    Engine::RoutineHandle _snapCR;
};
