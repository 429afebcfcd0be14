#pragma once

namespace Engine {
class Scene;
}

// Builds the drummer: the word list with its spoken clips, the bubble template, the drum and the drummer, the life
// icons and the panels.
class ChineseDrummerSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
