#pragma once

namespace Engine {
class Scene;
}

// Builds the afterimage sequence memory training's scene on a landscape screen.
class AfterimageSpecialTrainSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
