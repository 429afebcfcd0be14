#pragma once

namespace Engine {
class Scene;
}

// Builds both jumper scenes: camera, player with its trail, start platform, platform template, the managers and
// their panels.
class RedodedaVudoSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
