#include "Scripts/View/BootScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Scripts/View/AppBoot.h"
#include "Scripts/View/Shell/ShellLayout.h"

const std::string& BootSceneName() {
    static const std::string name = "AppBoot";
    return name;
}

void RegisterBootScene() {
    Engine::SceneRegistry::Register(BootSceneName(), "HotUpdate/Enlightenment/Main/AppBoot.scene", [](Engine::Scene&) {
        // The persistent shell carries the scene switcher the boot enters the first screen through.
        BuildShell();
        Engine::GameObject::Create("AppBoot")->AddComponent<AppBoot>();
    });
}
