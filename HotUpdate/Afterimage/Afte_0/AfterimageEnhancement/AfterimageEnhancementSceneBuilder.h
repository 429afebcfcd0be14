#pragma once

namespace Engine {
class Scene;
}

// Builds the afterimage enhancement training's scenes on a landscape screen; a name with "VR" gives the
// split-screen form.
class AfterimageEnhancementSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
