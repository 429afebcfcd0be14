/*
 * Numbers the pick-up kinds that H_S_ItemController::Collect switches on.
 */
#pragma once

#include <cstdint>

enum class H_S_ItemType : int32_t { COIN = 0, MAGNET = 1, SHIELD = 2 };
