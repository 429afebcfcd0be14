#pragma once

namespace Engine {
class Scene;
}

// Builds happy find: the target's two images, the pictures, the two layout templates of eight items with their
// anchors (a still grid and a turning ring), the clips and the panels.
class HappyFindSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
