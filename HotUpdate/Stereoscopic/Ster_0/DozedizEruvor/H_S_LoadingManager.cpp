/*
 * Shows the loading view, runs its bar on a timer and only then starts the real load, so the bar
 * measures time and not the progress of the load.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerLoadingTarget.h"

namespace {
// Registers a callback that empties the static target, which Destination then resolves to the home
// scene.
const Engine::StaticResetEntry s_reset([] { H_S_LoadingManager::targetScene.clear(); });
}

std::string H_S_LoadingManager::Destination(const std::string& target) {
    return Felmoor::RunnerLoadingTarget<DozedizEruvorScenes>(target);
}

void H_S_LoadingManager::Start() {
    if (H_S_ViewManager* views = H_S_ViewManager::Instance.Get()) views->OnShowView(H_S_ViewType::LOADING_VIEW);
    StartCoroutine(CRLoad());
}

Engine::Routine H_S_LoadingManager::CRLoad() {
    float amount = 0.0f;
    co_await Engine::Seconds(0.01);
    for (;;) {
        amount += 0.02f;
        // The view is looked up again at each step, so the count goes on even while there is none.
        const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
        if (auto* view = views ? dynamic_cast<H_S_LoadingViewController*>(views->LoadingViewController()) : nullptr) {
            view->SetLoadingAmount(amount);
        }
        // Tested after drawing, so 0.94 goes on and 0.96, the 48th step, is the last amount shown.
        if (amount >= 0.95f) break;
        co_await Engine::Seconds(0.01);
    }
    _load = Engine::Runtime::Current()->LoadSceneAsync(Destination(targetScene));
    while (!_load->IsDone()) co_await Engine::NextFrame();
}
