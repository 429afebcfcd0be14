/*
 * Declares a static build function that fills a scene passed by reference.
 */
#pragma once

namespace Engine {
class Scene;
}

class RelaxationSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
