#pragma once

#include <cstdint>

// The run's states; a run starts in Ingame_GameOver until it begins playing.
enum class H_S_IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3
};
