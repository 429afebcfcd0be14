/*
 * Gives views timed transitions and a delayed way out of a scene. Each transition call only starts
 * a coroutine on the view and returns at once. The routines keep handles and their own copies of
 * values, because they outlive the call that started them. A run's exit passes through
 * LoadGameScene, LoadScene and CRLoadScene, and the last one names the target before it loads the
 * loading scene.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerTransitions.h"

#include <algorithm>

void H_S_BaseViewController::MoveRectTransform(Engine::RectTransform* rect, Engine::Vector2 startPos,
                                               Engine::Vector2 endPos, float movingTime) {
    StartCoroutine(Felmoor::RunnerTransitions::MoveRect(Engine::Handle<Engine::RectTransform>(rect), startPos, endPos,
                                                        movingTime, Felmoor::RunnerTransitions::EaseOutQuart));
}

void H_S_BaseViewController::FadeInCanvasGroup(Engine::CanvasGroup* canvasGroup, float fadingTime, float delay) {
    StartCoroutine(CRFade(Engine::Handle<Engine::CanvasGroup>(canvasGroup), fadingTime, delay));
}

Engine::Routine H_S_BaseViewController::CRFade(Engine::Handle<Engine::CanvasGroup> group, float time, float delay) {
    co_await Engine::Seconds(delay);
    // The group keeps its old opacity until the delay is over. It is looked up again after each
    // wait, since it may be destroyed in between.
    if (Engine::CanvasGroup* g = group.Get()) g->SetAlpha(0.0f);
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // The last frame can carry elapsed past time, such as 0.52 of 0.5 s, so the weight is held
        // within 0 to 1.
        const float w = std::clamp(Felmoor::RunnerTransitions::EaseOutQuart(elapsed / time), 0.0f, 1.0f);
        if (Engine::CanvasGroup* g = group.Get()) g->SetAlpha(w);
    }
}

void H_S_BaseViewController::LoadScene(const std::string& sceneName, float delay) {
    StartCoroutine(CRLoadScene(sceneName, delay));
}

void H_S_BaseViewController::LoadGameScene(bool mian) {
    H_S_ServicesManager::PlayButtonSound();
    LoadScene(mian ? DozedizEruvorScenes::kHome : DozedizEruvorScenes::kIngame, 0.25f);
}

// The name is taken by value: LoadGameScene passes a temporary string that is gone before the
// delay ends.
Engine::Routine H_S_BaseViewController::CRLoadScene(std::string sceneName, float delay) {
    co_await Engine::Seconds(delay);
    H_S_LoadingManager::SetTargetScene(sceneName);
    Engine::Runtime::Current()->LoadScene(DozedizEruvorScenes::kLoading);
}
