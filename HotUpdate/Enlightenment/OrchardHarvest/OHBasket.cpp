/*
 * Slides the basket sideways towards a held pointer, one limited step per frame, while the game
 * manager reports play.
 */
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <cmath>

// The position laid out in the scene becomes the fixed height and the first target.
void OHBasket::Start() {
    fixedY = GetTransform()->LocalPosition().y;
    targetX = GetTransform()->LocalPosition().x;
}

void OHBasket::SetLabel(const std::string& name) {
    if (Engine::Text* label = wordLabelText.Get()) label->SetText(name);
}

void OHBasket::Update() {
    const OHGameManager* game = OHGameManager::Instance.Get();
    if (!game || !game->isPlaying) return;
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (!pointer.held) {
        isMoving = false;
        return;
    }
    Engine::Transform* t = GetTransform();
    const Engine::RectTransform* self = UiKit::RectOf(this);
    const auto* parent = t->Parent() ? UiKit::RectOf(t->Parent()->GetGameObject()) : nullptr;
    if (!self || !parent) return;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, pointer.position, nullptr, local))
        return;
    const float halfParent = parent->Rect().width / 2.0f;
    const float halfSelf = self->Rect().width / 2.0f;
    // In a parent 1080 wide, a basket 280 wide may go from -400 to 400. The min and max with 0
    // keep the lower bound from passing the upper one when the basket is wider than its parent,
    // which std::clamp does not allow.
    targetX = std::clamp(local.x, std::min(halfSelf - halfParent, 0.0f), std::max(halfParent - halfSelf, 0.0f));
    isMoving = true;
    Engine::Vector3 p = t->LocalPosition();
    const float step = moveSpeed * Engine::Time::DeltaTime();
    const float gap = targetX - p.x;
    // At 500 a second and a frame of 0.02 s the step is 10: a gap of 6 lands on the target, a gap
    // of -50 moves by -10.
    p.x = std::abs(gap) <= step ? targetX : p.x + std::copysign(step, gap);
    p.y = fixedY;
    t->SetLocalPosition(p);
}
