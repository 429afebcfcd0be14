#pragma once

namespace Engine {
class Scene;
}

// Builds animal grows: the player's animal on the left in the middle of three lanes, the sliding column, the up and
// down buttons and the course-game panels.
class AnimalGrowsSceneBuilder {
public:
    AnimalGrowsSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
