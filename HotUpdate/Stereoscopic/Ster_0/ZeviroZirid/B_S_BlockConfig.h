#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockType.h"

// A block row: the type is offered from minScoreToCreate on and starts with a number in [min, max).
struct B_S_BlockConfig {
    int minScoreToCreate = 0;
    B_S_BlockType blockType = B_S_BlockType::EASY;
    int minBlockNumber = 1;
    int maxBlockNumber = 3;

    int MinScoreToCreate() const { return minScoreToCreate; }
    B_S_BlockType BlockType() const { return blockType; }
    int MinBlockNumber() const { return minBlockNumber; }
    int MaxBlockNumber() const { return maxBlockNumber; }
};
