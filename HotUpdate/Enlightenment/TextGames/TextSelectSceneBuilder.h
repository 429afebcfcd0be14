#pragma once

namespace Engine {
class Scene;
}

// Builds the text-select game: its table and character pool from the package, the tile row (as long as the longest
// text), the four option buttons, the clips and the panels.
class TextSelectSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
