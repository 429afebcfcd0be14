#pragma once

namespace Engine {
class Scene;
}

// Builds the coin arena: the ground, the top-down camera, the controller with its levels, spawn tables and power-ups,
// the player, item and enemy templates, and the start, game, pause and game-over panels.
class BrimsettSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
