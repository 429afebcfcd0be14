#pragma once

namespace Engine {
class Scene;
}

// Builds fruit cutting: the knife over the fruits' path, the zones that count a miss and clear a fruit away, the
// fruit template, the life icons, the chooser and level tags, and the course-game panels.
class FruitCuttingSceneBuilder {
public:
    FruitCuttingSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
