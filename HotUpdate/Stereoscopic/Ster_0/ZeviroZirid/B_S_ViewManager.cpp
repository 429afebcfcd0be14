/*
 * Switches the four views by scene name and offers the views shared helpers for the click sound
 * and for moving rectangles. OnLoadingSceneDone fetches all four handles first, then hides three
 * views, activates the fourth and lets it refresh itself through OnShow. Sounds go through the
 * services hub, and movements run as coroutines on this manager.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerTransitions.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_HomeViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

namespace {
// Accepts null, so a manager whose view handles are partly unset still switches the views it has.
void Show(Engine::Component* view, bool active) {
    if (view) view->GetGameObject()->SetActive(active);
}
}  // namespace

B_S_HomeViewController* B_S_ViewManager::HomeViewController() const {
    return homeViewControl.Get();
}
B_S_LoadingViewController* B_S_ViewManager::LoadingViewController() const {
    return loadingViewControl.Get();
}
B_S_IngameViewController* B_S_ViewManager::IngameViewController() const {
    return ingameViewControl.Get();
}
B_S_CharacterViewController* B_S_ViewManager::CharacterViewController() const {
    return characterViewControl.Get();
}

void B_S_ViewManager::OnLoadingSceneDone(const std::string& sceneName) {
    B_S_HomeViewController* home = HomeViewController();
    B_S_LoadingViewController* loading = LoadingViewController();
    B_S_IngameViewController* ingame = IngameViewController();
    B_S_CharacterViewController* character = CharacterViewController();
    if (sceneName == ZeviroZiridScenes::kHome) {
        // The comma expressions run from left to right, so the other views are off before the home
        // view comes on.
        Show(loading, false), Show(ingame, false), Show(character, false), Show(home, true);
        // OnShow comes after the activation, so the view refreshes while its object is already
        // active. The in-game and character branches keep the same order.
        if (home) home->OnShow();
    } else if (sceneName == ZeviroZiridScenes::kIngame) {
        Show(loading, false), Show(home, false), Show(character, false), Show(ingame, true);
        if (ingame) ingame->OnShow();
    } else if (sceneName == ZeviroZiridScenes::kCharacter) {
        Show(loading, false), Show(home, false), Show(ingame, false), Show(character, true);
        if (character) character->OnShow();
    } else if (sceneName == ZeviroZiridScenes::kLoading) {
        Show(ingame, false), Show(home, false), Show(character, false), Show(loading, true);
    }
}

void B_S_ViewManager::PlayClickButtonSound() {
    B_S_ServicesManager::Play(&B_S_SoundManager::button);
}

void B_S_ViewManager::MoveRect(Engine::RectTransform* rect, Engine::Vector2 startPos, Engine::Vector2 endPos,
                               float movingTime) {
    // The routine gets a handle rather than the raw pointer because it runs on over later frames,
    // in which the rectangle may be destroyed. The routine's own handle is not kept, so nothing
    // here can stop a move once it has begun.
    StartCoroutine(Felmoor::RunnerTransitions::MoveRect(Engine::Handle<Engine::RectTransform>(rect), startPos, endPos,
                                                        movingTime, Felmoor::RunnerTransitions::EaseInOutQuart));
}

void B_S_ViewManager::Click() {
    if (B_S_ViewManager* views = Instance.Get()) views->PlayClickButtonSound();
}
