#pragma once

namespace Engine {
class Scene;
}

// Builds every wall-flip scene: camera with its shake, the two scrolling walls, the spikes and bonus items with the
// collector that recycles them, the player, the controller and its four panels.
class PellmireSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
