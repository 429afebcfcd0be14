/*
 * Declares the builder that Build runs for either form.
 */
#pragma once

namespace Engine {
class Scene;
}

class BroadenHorizonsSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
