#pragma once

namespace Engine {
class Scene;
}

// Builds every food-shopping scene: camera and shop, the falling-object templates, the catcher, the manager and its
// four panels.
class FoodShoppingSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
