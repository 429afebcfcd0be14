#pragma once

namespace Engine {
class Scene;
}

// Builds the sky hover game: the environments and their path templates with decorations, the first paths, the
// flyer and its explosion, the follow camera with the path resetter, the managers, the character shop and the start,
// mode, game and game-over panels.
class VovIradaSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
