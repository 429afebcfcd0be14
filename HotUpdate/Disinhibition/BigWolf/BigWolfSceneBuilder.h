#pragma once

namespace Engine {
class Scene;
}

// Builds big wolf: the safe house with its guard zone and cannon in the middle, the pig, the wolf and bullet
// templates, the joystick and fire button, and the course-game panels.
class BigWolfSceneBuilder {
public:
    BigWolfSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
