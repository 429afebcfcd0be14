#pragma once

namespace Engine {
class Scene;
}

// Builds a bricks-breaker scene (any of BricksBreakerScenes' names; the mode is the scene name): the world, the
// templates and the panels. Pictures and sounds come from the scene's package by name, with plain stand-ins when
// the scene has none (headless runs).
class BricksBreakerSceneBuilder {
public:
    BricksBreakerSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
