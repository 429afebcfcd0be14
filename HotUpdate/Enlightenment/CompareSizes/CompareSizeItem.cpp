/*
 * Moves a number tile between the choice area and the slots by dragging, and keeps the records of
 * tile and slot in step. OnBeginDrag sets the _dragged flag that OnDrag and OnEndDrag check first,
 * so a drag begun while the puzzle is not playing has no effect. OnEndDrag turns the object under
 * the pointer into a slot or another tile; DropOnSlot then does the exchange through
 * CompareSizeSlot::SetItem, or Settle puts the tile back under currParent. When something was hit,
 * TestRow runs last, on the updated row.
 */
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

bool Playing() {
    const CompareSizeController* game = CompareSizeController::Instance.Get();
    return game && game->isPlay;
}

}  // namespace

void CompareSizeItem::OnCloned(const Engine::CloneMap& map) {
    // The label is the tile's own child, so a clone must point at its own copy; the canvas, choice
    // area and sound source are shared and stay.
    NumText = map.Remap(NumText);
    _dragged = false;
    currSlot = {};
}

void CompareSizeItem::SetNumber(int number) {
    Num = number;
    if (Engine::Text* text = NumText.Get()) text->SetText(std::to_string(number));
    GetGameObject()->SetName("CompareSizeItem_" + std::to_string(number));
}

void CompareSizeItem::SetTarget(bool target) {
    if (auto* image = GetGameObject()->GetComponent<Engine::Image>()) image->RaycastTarget = target;
}

void CompareSizeItem::Settle(Engine::Transform* parent) {
    GetTransform()->SetParent(parent, false);
    GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    currParent = parent;
}

void CompareSizeItem::ToChoiceArea() {
    currSlot = {};
    Settle(ChoiceGrouop.Get());
}

void CompareSizeItem::OnBeginDrag(Engine::PointerEventData&) {
    if (!Playing()) return;
    _dragged = true;
    // Otherwise the raycast at the drop would hit the dragged tile itself instead of what lies
    // under it.
    SetTarget(false);
    // Must be read before the move to the canvas: this is where a failed drop returns the tile.
    currParent = GetTransform()->Parent();
    if (Engine::Canvas* c = canvas.Get()) GetTransform()->SetParent(c->GetTransform(), true);
}

void CompareSizeItem::OnDrag(Engine::PointerEventData& data) {
    if (!_dragged) return;
    const Engine::Canvas* c = canvas.Get();
    // Delta is in screen pixels: at a scale factor of 1.5, 30 pixels move the tile 20 canvas
    // units.
    const float scale = c && c->ScaleFactor() > 0.0f ? c->ScaleFactor() : 1.0f;
    if (Engine::RectTransform* rect = UiKit::RectOf(GetGameObject()))
        rect->SetAnchoredPosition(rect->AnchoredPosition() + data.Delta / scale);
}

// With tile 5 from slot A dropped on tile 3 in slot B, A gets 3 and B gets 5; had 5 come from the
// choice area, 3 would go there.
void CompareSizeItem::DropOnSlot(CompareSizeSlot* slot) {
    CompareSizeSlot* from = currSlot.Get();
    CompareSizeItem* occupant = slot->currItem.Get();
    if (occupant == this || slot->IsEmpty()) {
        if (from && from != slot) from->ClearItem();
        slot->SetItem(this, Num);
        return;
    }
    if (from) {
        from->SetItem(occupant, occupant->Num);
    } else {
        occupant->ToChoiceArea();
    }
    slot->SetItem(this, Num);
}

void CompareSizeItem::OnEndDrag(Engine::PointerEventData& data) {
    if (!_dragged) return;
    _dragged = false;
    if (Engine::AudioSource* source = audioSource.Get(); source && Interaction) source->PlayOneShot(Interaction);
    SetTarget(true);
    Engine::GameObject* under = data.PointerCurrentRaycast.GameObject.Get();
    if (!under) {
        Settle(currParent.Get());
        return;
    }
    CompareSizeSlot* slot = under->GetComponent<CompareSizeSlot>();
    CompareSizeItem* other = under->CompareTag(kTag) ? under->GetComponent<CompareSizeItem>() : nullptr;
    // A tile lying in a slot covers it, so a hit on that tile counts as a hit on its slot.
    if (!slot && other && other->currSlot.Alive()) slot = other->currSlot.Get();
    if (slot) {
        DropOnSlot(slot);
    } else if (other && currSlot.Alive()) {
        CompareSizeSlot* from = currSlot.Get();
        // Runs before ToChoiceArea, which clears this tile's currSlot; SetItem overwrites the
        // slot's record, so no ClearItem is needed.
        from->SetItem(other, other->Num);
        ToChoiceArea();
    } else {
        Settle(currParent.Get());
    }
    if (CompareSizeController* game = CompareSizeController::Instance.Get()) game->TestRow();
}
