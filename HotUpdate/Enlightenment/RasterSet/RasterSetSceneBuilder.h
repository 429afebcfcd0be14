/*
 * Declares the static function that builds the raster selection scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class RasterSetSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
