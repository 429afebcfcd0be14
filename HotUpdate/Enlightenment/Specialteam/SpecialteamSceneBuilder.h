/*
 * Declares the single entry point that fills the special-team page's scene.
 */
#pragma once

namespace Engine {
class Scene;
}

class SpecialteamSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
