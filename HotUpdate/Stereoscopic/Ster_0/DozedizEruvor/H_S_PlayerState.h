/*
 * The skater's phases as fixed 32-bit numbers, starting at Player_Prepare.
 */
#pragma once

#include <cstdint>

enum class H_S_PlayerState : int32_t {
    Player_Prepare = 0,
    Player_Living = 1,
    Player_Died = 2,
    Player_CompletedLevel = 3
};
