#pragma once

// The restart and home buttons of the playing and game-over panels: click sound, the loading scene's target, then
// the director loads the loading scene (restart after the button's delay, home after 0.2 s).
class B_S_IngameExits {
public:
    B_S_IngameExits() = delete;
    static void Restart(float delay);
    static void Home();
};
