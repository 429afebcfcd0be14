#include "Scripts/View/BootScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Scripts/View/AppBoot.h"

const std::string& BootSceneName() {
    static const std::string name = "AppBoot";
    return name;
}

void RegisterBootScene() {
    Engine::SceneRegistry::Register(BootSceneName(), "Assets/Scenes/AppBoot.scene", [](Engine::Scene&) {
        Engine::GameObject::Create("AppBoot")->AddComponent<AppBoot>();
    });
}
