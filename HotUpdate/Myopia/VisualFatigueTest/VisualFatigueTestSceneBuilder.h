#pragma once

namespace Engine {
class Scene;
}

// Builds the visual-fatigue self-test's scene on a portrait screen.
class VisualFatigueTestSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
