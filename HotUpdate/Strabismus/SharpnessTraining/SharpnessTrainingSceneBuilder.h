#pragma once

namespace Engine {
class Scene;
}

// Builds the sharpness training's scenes on a landscape screen; a name with "VR" gives the split-screen form.
class SharpnessTrainingSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
