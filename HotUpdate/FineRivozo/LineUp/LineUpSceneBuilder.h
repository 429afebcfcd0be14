#pragma once

namespace Engine {
class Scene;
}

// Builds every line-up scene: camera, block template and sprites, the three managers and the four panels.
class LineUpSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
