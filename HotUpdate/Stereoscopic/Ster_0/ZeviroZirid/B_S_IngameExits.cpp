/*
 * Leaves a run through the loading scene: the target is stored first, then the director's
 * coroutine waits out the delay and loads. Without a director the target is still stored, but no
 * scene is loaded.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameExits.h"

#include "Engine/Core/Runtime.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

void B_S_IngameExits::Restart(float delay) {
    B_S_ViewManager::Click();
    // The target is the scene now active, so the same one is entered again.
    B_S_SceneLoader::SetTargetScene(Engine::Runtime::Current()->ActiveSceneName(), nullptr);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get())
        game->LoadScene(ZeviroZiridScenes::kLoading, delay);
}

void B_S_IngameExits::Home() {
    B_S_ViewManager::Click();
    B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kHome, nullptr);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) game->LoadScene(ZeviroZiridScenes::kLoading, 0.2f);
}
