#pragma once

namespace Engine {
class Scene;
}

// Builds the personal centre; pictures come from the scene's package by name, with plain stand-ins when it has none.
class PersonalCenterSceneBuilder {
public:
    PersonalCenterSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
