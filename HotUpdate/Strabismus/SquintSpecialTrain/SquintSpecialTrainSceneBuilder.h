#pragma once

namespace Engine {
class Scene;
}

// Builds the squint three-line training on a landscape screen.
class SquintSpecialTrainSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
