#pragma once

// What a pick-up is.
enum class B_S_ItemType { COIN = 0, SHIELD = 1, MAGNET = 2 };
