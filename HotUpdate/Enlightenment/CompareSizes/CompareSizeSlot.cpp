/*
 * Links a slot and its tile in both directions, so that either can be found from the other.
 */
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"

#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"

void CompareSizeSlot::SetItem(CompareSizeItem* item, int number) {
    currItem = item;
    Num = number;
    if (!item) return;
    item->GetTransform()->SetParent(GetTransform(), false);
    item->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    item->currSlot = this;
    item->currParent = GetTransform();
}

void CompareSizeSlot::ClearItem() {
    // The tile's own currSlot is left as it was; the caller must give the tile its new place.
    currItem = {};
    Num = 0;
}
