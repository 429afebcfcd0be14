#pragma once

namespace Engine {
class Scene;
}

// Builds the home hub; pictures come from the scene's package by name, with plain stand-ins when it has none.
class HomePageSceneBuilder {
public:
    HomePageSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
