/*
 * Declares a static builder that takes the scene by reference.
 */
#pragma once

namespace Engine {
class Scene;
}

class AstigmatismSelfTestSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
