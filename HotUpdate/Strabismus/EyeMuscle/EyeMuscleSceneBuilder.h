#pragma once

namespace Engine {
class Scene;
}

// Builds the eye-muscle training on a landscape screen: start panel, side choice, point choice, and the two charts
// of each side.
class EyeMuscleSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
