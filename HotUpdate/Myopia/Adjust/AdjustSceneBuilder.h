/*
 * Declares the builder whose one static call fills a scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class AdjustSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
