/*
 * Answers the home view's buttons. A panel opens by activating its object and then calling its
 * OnShow, and is skipped when its handle is empty; the skins scene is reached through the loading
 * scene, whose target is stored beforehand.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_HomeViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

void B_S_HomeViewController::OnShow() {
    // Showing the home view closes the environment list, so the view comes up without it until
    // start is pressed.
    if (B_S_EnvironmentViewController* list = environmentViewController.Get()) list->GetGameObject()->SetActive(false);
}

void B_S_HomeViewController::ButStartGame() {
    B_S_ViewManager::Click();
    if (B_S_EnvironmentViewController* list = environmentViewController.Get()) {
        list->GetGameObject()->SetActive(true);
        list->OnShow();
    }
}

void B_S_HomeViewController::CharacterBtn() {
    B_S_ViewManager::Click();
    // The load names only the loading scene, so the place to go on to must be stored before it.
    B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kCharacter, nullptr);
    Engine::Runtime::Current()->LoadScene(ZeviroZiridScenes::kLoading);
}

void B_S_HomeViewController::RewardBtn() {
    B_S_ViewManager::Click();
    if (B_S_DailyRewardViewController* panel = dailyRewardViewController.Get()) {
        panel->GetGameObject()->SetActive(true);
        panel->OnShow();
    }
}
