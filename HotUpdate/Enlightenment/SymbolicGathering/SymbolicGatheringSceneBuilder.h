#pragma once

namespace Engine {
class Scene;
}

// Builds symbolic gathering: the expression side and the food side as two answer buttons, the VS mark, the smoke
// and number pictures of the reveal, the food and number sprites, the clips and the panels.
class SymbolicGatheringSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
