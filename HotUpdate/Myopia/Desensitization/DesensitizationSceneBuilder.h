/*
 * Declares the static builder that fills the desensitisation training's scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class DesensitizationSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
