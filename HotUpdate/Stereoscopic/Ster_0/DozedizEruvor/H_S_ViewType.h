#pragma once

// The highway game's views, by the numbers the game gives them (there are no 1 and 2; REVIVE_VIEW has no view).
enum class H_S_ViewType {
    HOME_VIEW = 0,
    LOADING_VIEW = 3,
    INGAME_VIEW = 4,
    REVIVE_VIEW = 5,
    ENDGAME_VIEW = 6,
    CHARACTER_VIEW = 7
};
