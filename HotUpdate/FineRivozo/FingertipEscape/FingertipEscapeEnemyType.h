#pragma once

// How a mover of fingertip escape moves: `None` for the player and the keys, `Follow` chases the player, `Launch`
// flies straight at where the player was when it became dangerous, `LauchByAngle` flies out of a ring at its angle.
enum class FingertipEscapeEnemyType { None = 0, Follow = 1, Launch = 2, LauchByAngle = 3 };
