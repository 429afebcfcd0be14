#pragma once

namespace Engine {
class Scene;
}

// Builds the timed picture show's scenes on a landscape screen; a name with "VR" gives the split-screen form.
class PostImageSystemTrainingSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
