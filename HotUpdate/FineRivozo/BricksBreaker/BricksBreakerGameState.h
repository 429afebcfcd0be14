#pragma once

// The game's states. Interval: a level is set up and waits for the launch tap.
enum class BricksBreakerGameState { Menu = 0, Playing = 1, Setting = 2, GameOver = 3, Interval = 4 };
