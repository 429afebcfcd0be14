#pragma once

namespace Engine {
class Scene;
}

// Builds the corridor flight's scenes: the menu (title, start button, the corridor behind) and the game (corridor,
// craft, the templates of doors, twin doors, lasers, top layers and life-ups, joystick, panels).
class VaradSceneBuilder {
public:
    VaradSceneBuilder() = delete;

    static void BuildMenu(Engine::Scene& scene);
    static void BuildGame(Engine::Scene& scene);
};
