#pragma once

// The run director's state.
enum class B_S_IngameState { Ingame_Playing = 0, Ingame_Pause = 1, Ingame_Revive = 2, Ingame_GameOver = 3 };
