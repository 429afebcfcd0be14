#pragma once

namespace Engine {
class Scene;
}

// Builds the text-line game: its table from the package, the four tile rows (one per difficulty, sized to its
// texts, and the arithmetic row), the drag layer, the clips and the panels.
class TextLineSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
