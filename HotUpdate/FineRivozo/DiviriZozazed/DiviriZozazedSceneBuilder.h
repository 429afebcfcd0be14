#pragma once

namespace Engine {
class Scene;
}

// Builds the maze runner's scenes: the menu (title, the two game kinds) and the game (floor, ball, the maze and
// enemy-ball templates, panels), with one camera per eye in the split-screen scenes.
class DiviriZozazedSceneBuilder {
public:
    DiviriZozazedSceneBuilder() = delete;

    static void BuildMenu(Engine::Scene& scene);
    static void BuildGame(Engine::Scene& scene);
};
