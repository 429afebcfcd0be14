/*
 * States of a run, handed to listeners when the state changes.
 */
#pragma once

enum class VovIradaGameState { Prepare = 0, Playing = 1, Revive = 2, GameOver = 3 };
