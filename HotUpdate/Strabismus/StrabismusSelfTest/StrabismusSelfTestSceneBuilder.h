#pragma once

namespace Engine {
class Scene;
}

// Builds the self-test's scenes on a landscape screen; a name with "VR" gives the split-screen form.
class StrabismusSelfTestSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
