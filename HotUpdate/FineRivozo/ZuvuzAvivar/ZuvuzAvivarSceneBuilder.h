#pragma once

namespace Engine {
class Scene;
}

// Builds tap-to-fly's scenes: the menu scenes (title and start button) and the game scenes (the flyer, eight obstacle
// templates, looping scenery, panels; two side-by-side views in a split-screen scene).
class ZuvuzAvivarSceneBuilder {
public:
    static void BuildMenu(Engine::Scene& scene);
    static void BuildGame(Engine::Scene& scene);
};
