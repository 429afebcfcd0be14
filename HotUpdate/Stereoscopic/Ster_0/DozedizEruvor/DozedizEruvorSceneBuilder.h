#pragma once

namespace Engine {
class Scene;
}

// Builds the highway runner's scenes. Each holds the services hub with the character list and the view manager
// with its five view templates, and what its own name needs: the moving home road and showcase skater, the
// carousel, the loader, or the run (level table, pools, skater, camera, effects). Every mesh is generated here.
class DozedizEruvorSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
