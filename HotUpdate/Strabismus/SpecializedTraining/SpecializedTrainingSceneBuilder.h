#pragma once

namespace Engine {
class Scene;
}

// Builds the numbered-line training's scenes on a landscape screen; a name with "VR" gives the split-screen form.
class SpecializedTrainingSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
