/*
 * Runs the loading scene. Callers leave a target name and a picture in two process-wide statics,
 * and Start begins the background load, has the view manager show the loading view and hands that
 * view the picture. CRLoad then rewrites the dots text until the load operation reports that it is
 * done.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerLoadingTarget.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

namespace {
// The statics outlive any single scene, so a registered reset empties both of them.
const Engine::StaticResetEntry s_reset([] {
    B_S_SceneLoader::targetScene.clear();
    B_S_SceneLoader::targetSprite.reset();
});
constexpr const char* kDots[] = {"加载中.", "加载中..", "加载中..."};
}  // namespace

void B_S_SceneLoader::SetTargetScene(const std::string& sceneName, std::shared_ptr<Engine::Sprite> picture) {
    targetScene = sceneName;
    targetSprite = std::move(picture);
}

std::string B_S_SceneLoader::Destination(const std::string& target) {
    return Felmoor::RunnerLoadingTarget<ZeviroZiridScenes>(target);
}

void B_S_SceneLoader::Start() {
    StartCoroutine(CRLoad());
    // The load goes on even without a manager or a loading view; only the picture and the text are
    // skipped.
    B_S_ViewManager* views = B_S_ViewManager::Instance.Get();
    if (views) views->OnLoadingSceneDone(Engine::Runtime::Current()->ActiveSceneName());
    B_S_LoadingViewController* view = views ? views->LoadingViewController() : nullptr;
    if (view && targetSprite) view->SetLoadingSprite(targetSprite);
}

Engine::Routine B_S_SceneLoader::CRLoad() {
    _load = Engine::Runtime::Current()->LoadSceneAsync(Destination(targetScene));
    int dots = 0;
    while (!_load->IsDone()) {
        B_S_ViewManager* views = B_S_ViewManager::Instance.Get();
        if (B_S_LoadingViewController* view = views ? views->LoadingViewController() : nullptr) {
            view->SetLoadingText(kDots[dots]);
        }
        // Runs 0, 1, 2 and back to 0, so the index stays inside the three entries of kDots.
        dots = dots == 2 ? 0 : dots + 1;
        co_await Engine::Seconds(0.1);
    }
}
