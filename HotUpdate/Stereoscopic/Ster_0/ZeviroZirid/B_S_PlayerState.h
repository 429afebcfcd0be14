#pragma once

// The snake's state.
enum class B_S_PlayerState { Player_Prepare = 0, Player_Living = 1, Player_Dead = 2 };
