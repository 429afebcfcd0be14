#include "Scripts/View/BootScenes.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Scripts/Tools/SceneTable.h"
#include "Scripts/View/AppBoot.h"
#include "Scripts/View/Shell/ShellLayout.h"

void RegisterBootScenes() {
    SceneTable::Register(BootScenes::kAll, [](Engine::Scene&) {
        // The persistent shell carries the scene switcher the boot enters the first screen through.
        BuildShell();
        Engine::GameObject::Create("AppBoot")->AddComponent<AppBoot>();
    });
}
