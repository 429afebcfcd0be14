/*
 * Declares the static function that builds the hyperopia drill's scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class QuantitativeHyperopiaSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
