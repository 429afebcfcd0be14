/*
 * Declares the static function that builds the relaxation player's scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class RelaxationTrainSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
