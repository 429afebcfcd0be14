/*
 * Phases of a line-up run, which decide panels and block movement.
 */
#pragma once

enum class LineUpGameState { MENU = 0, PLAYING = 1, PAUSED = 2, GAMEOVER = 3 };
