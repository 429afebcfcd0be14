#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class CompareSizeItem;

// One slot of the row: the number of the tile in it (0 when empty) and the tile.
class CompareSizeSlot : public Engine::Component {
public:
    int Num = 0;
    Engine::Handle<CompareSizeItem> currItem;

    bool IsEmpty() const { return !currItem.Alive(); }
    // Stores both; a tile is parented to the slot at its centre and told it lies here.
    void SetItem(CompareSizeItem* item, int number);
    void ClearItem();
};
