/*
 * Declares a builder that holds no state: one static function, given the scene to build in.
 */
#pragma once

namespace Engine {
class Scene;
}

class VisualTestSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
