#pragma once

// The states of a run. Nothing enters Paused or PreGameOver; they keep their numbers.
enum class Quorrel_GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };
