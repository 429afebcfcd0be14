#pragma once

namespace Corvath {

// The states of a ball evasion scene; the values are part of the game's contract (the camera of "TouchZoo" blinks
// in the states from WaitToStart on).
enum class GameState {
    Idle = 0,          // start panel
    PlayerSelect = 1,  // skin list
    WaitToStart = 2,   // run set up, waiting for the start button
    Pause = 3,
    Playing = 4,
    Over = 5,
};

}  // namespace Corvath
