#pragma once

namespace Engine {
class Scene;
}

// Builds the snake runner's scenes. Each holds the services hub, the view manager with all four views, and what its
// own name needs: the home decor and model, the skin carousel, the loader, or the run (pools, snake, director,
// camera with the sweep behind it, effects). Every mesh is generated here.
class ZeviroZiridSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
