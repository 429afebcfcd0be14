#pragma once

namespace Engine {
class Scene;
}

// One builder for both forms; the split-screen form is the scene whose name holds "VR".
class AstiTrainSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
