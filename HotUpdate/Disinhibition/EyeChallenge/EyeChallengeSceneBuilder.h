#pragma once

namespace Engine {
class Scene;
}

// Builds the eye challenge: camera, the cell template with its blink animations, the two grids with their pools,
// the manager with its pictures and clips, and the panels.
class EyeChallengeSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
