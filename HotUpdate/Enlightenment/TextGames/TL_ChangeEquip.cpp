/*
 * Carries one tile through a drag. The start of the drag stores the tile's slot and lifts it to
 * the drag layer, each move follows the pointer, and the end seats it in its own slot or in
 * another tile's. The stored slot doubles as the sign that a drag is running, so a refused start
 * makes the later drag events do nothing.
 */
#include "HotUpdate/Enlightenment/TextGames/TL_ChangeEquip.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"
#include "Scripts/View/UiKit.h"

namespace {

bool ChangesAllowed() {
    const TL_GameManager* manager = TL_GameManager::Instance.Get();
    return manager && manager->IsChange;
}

}  // namespace

// The copy needs its own drag layer and must not inherit a drag in progress.
void TL_ChangeEquip::OnCloned(const Engine::CloneMap& map) {
    DragLayer = map.Remap(DragLayer);
    _slot = {};
}

bool TL_ChangeEquip::PointerInLayer(const Engine::PointerEventData& data, Engine::Vector3& world) const {
    const Engine::Transform* layer = DragLayer.Get();
    return layer && Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                        UiKit::RectOf(layer->GetGameObject()), data.Position, data.PressEventCamera(), world);
}

void TL_ChangeEquip::SetBlocksHits(bool blocks) {
    if (auto* group = GetGameObject()->GetComponent<Engine::CanvasGroup>()) group->SetBlocksRaycasts(blocks);
}

// Seated, a tile fills its slot whatever size the row's layout gives it.
void TL_ChangeEquip::Seat(Engine::Transform* slot) {
    GetTransform()->SetParent(slot, false);
    if (Engine::RectTransform* rect = UiKit::RectOf(GetGameObject())) {
        rect->Stretch();
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void TL_ChangeEquip::OnBeginDrag(Engine::PointerEventData& data) {
    Engine::Vector3 pointer;
    if (!ChangesAllowed() || !PointerInLayer(data, pointer)) return;
    _slot = GetTransform()->Parent();
    // Position and size are read before the anchors and the parent change, as both changes would
    // alter them.
    const Engine::Vector3 at = GetTransform()->Position();
    // Travelling, it keeps the size it had in its slot.
    if (Engine::RectTransform* rect = UiKit::RectOf(GetGameObject())) {
        const Engine::Rect size = rect->Rect();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({size.width, size.height});
    }
    GetTransform()->SetParent(DragLayer.Get(), false);
    GetTransform()->SetPosition(at);
    // Keeps the tile under the pointer at the spot where it was gripped instead of jumping to its
    // centre.
    _offset = at - pointer;
    // The dragged tile lies under the pointer, so it must let hits through for the drop to find
    // the tile beneath.
    SetBlocksHits(false);
}

void TL_ChangeEquip::OnDrag(Engine::PointerEventData& data) {
    Engine::Vector3 pointer;
    if (!IsDragged() || !PointerInLayer(data, pointer)) return;
    GetTransform()->SetPosition(pointer + _offset);
}

void TL_ChangeEquip::OnEndDrag(Engine::PointerEventData& data) {
    Engine::Transform* slot = _slot.Get();
    if (!slot) return;
    _slot = {};
    Engine::GameObject* under = data.PointerCurrentRaycast.GameObject.Get();
    TL_ChangeEquip* other = under && under->CompareTag(kTileTag) ? under->GetComponent<TL_ChangeEquip>() : nullptr;
    if (!other || other == this) {
        Seat(slot);
        SetBlocksHits(true);
        return;
    }
    // Read before the other tile is moved; afterwards its parent would already be this tile's
    // slot.
    Engine::Transform* otherSlot = other->GetTransform()->Parent();
    other->Seat(slot);
    Seat(otherSlot);
    SetBlocksHits(true);
    // Told last, because the manager reads the row's text and both tiles must be seated by then.
    if (TL_GameManager* manager = TL_GameManager::Instance.Get()) manager->OnTilesSwapped();
}
