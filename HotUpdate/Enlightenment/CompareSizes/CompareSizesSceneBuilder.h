#pragma once

namespace Engine {
class Scene;
}

// Builds compare sizes: the slot row and choice area (both empty), the tile and slot templates, the clips and the
// panels.
class CompareSizesSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
