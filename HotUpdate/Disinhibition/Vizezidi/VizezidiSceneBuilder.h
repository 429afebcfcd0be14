#pragma once

namespace Engine {
class Scene;
}

// Builds Vizezidi: the background, the animal with its hop, the piece the player drags, the animal pictures, the
// clips, the level tags, the difficulty chooser and the panels.
class VizezidiSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
