#pragma once

namespace Engine {
class Scene;
}

// Builds the login and registration screen; pictures come from the scene's package by name, with plain stand-ins when
// it has none.
class LoginRegisterSceneBuilder {
public:
    LoginRegisterSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};
