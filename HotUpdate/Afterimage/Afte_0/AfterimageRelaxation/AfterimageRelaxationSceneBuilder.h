#pragma once

namespace Engine {
class Scene;
}

// Builds the afterimage relaxation videos' scenes on a landscape screen; a name with "VR" gives the split-screen
// form.
class AfterimageRelaxationSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
