#pragma once

namespace Engine {
class Scene;
}

// Builds the afterimage improvement training's scenes on a landscape screen; a name with "VR" gives the
// split-screen form.
class AfterImageImproveSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
