#pragma once

namespace Engine {
class Scene;
}

// Builds orchard harvest: the fruit list with pictures, name pictures and spoken names, the falling-fruit template,
// the basket with its name label, the asked-for icon and progress, the guide and the panels.
class OrchardHarvestSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
