#pragma once

// GAME: the start panel is closed and the game waits for the first tap.
enum class RainbowGameState { MENU = 0, GAME = 1, PLAYING = 2, PAUSED = 3, GAMEOVER = 4 };
