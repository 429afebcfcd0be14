/*
 * Declares the static builder shared by the light wave scenes.
 */
#pragma once

namespace Engine {
class Scene;
}

class LightWaveSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
