/*
 * Keeps the playing panel in step with the run by polling the score, the coins and the snake's
 * position every frame. Buttons pass pause, restart and home on to the managers, and resuming
 * first goes through a timed count. The magnet countdown is started by the snake and reports back
 * to it at the end, so this panel's timer decides how long the magnet lasts.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayingViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameExits.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_Utilities.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

#include <string>

namespace {
// An unset or expired handle is skipped, so a panel lacking one of these views still works.
void Show(const Engine::Handle<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

// Clears the overlays that an earlier pause or magnet may have left showing.
void B_S_PlayingViewController::OnShow() {
    Show(unPauseBtnView, false);
    Show(unPauseCountDownView, false);
    Show(magnetSliderView, false);
}

void B_S_PlayingViewController::Update() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    if (const B_S_ScoreManager* score = hub ? hub->ScoreManager() : nullptr) {
        _score.Show(currentScoreTxt.Get(), score->CurrentScore);
    }
    if (const B_S_CoinManager* coins = hub ? hub->CoinManager() : nullptr) {
        _coins.Show(collectedCoinsTxt.Get(), coins->CollectedCoins());
    }
    if (const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get()) {
        const float z = snake->GetTransform()->Position().z;
        // Whole metres below a kilometre, tens of metres above (the kilometre text has two decimals).
        const int key = z >= 1000.0f ? 100000 + static_cast<int>(z / 10.0f) : Felmoor::RunnerCount::RoundHalfToEven(z);
        // Formatting runs only when the visible text would change. At 1234 the key is 100000 + 123
        // = 100123, and it changes again at 1240. The offset keeps these keys apart from the
        // whole-metre ones, which go no higher than 1000.
        if (key != _shownMeters) {
            _shownMeters = key;
            if (Engine::Text* t = currentDistanceTxt.Get()) t->SetText(B_S_Utilities::FloatToMeters(z));
        }
    }
}

void B_S_PlayingViewController::PauseBtn() {
    B_S_ViewManager::Click();
    Show(unPauseBtnView, true);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) game->PauseGame();
}

void B_S_PlayingViewController::UnPauseBtn() {
    B_S_ViewManager::Click();
    // Hiding the button before the count starts keeps a second press from launching another count.
    Show(unPauseBtnView, false);
    StartCoroutine(CRUnPause());
}

// Shows each digit for one second and calls UnPauseGame only after the last, so the game stays
// paused for the whole count.
Engine::Routine B_S_PlayingViewController::CRUnPause() {
    Show(unPauseCountDownView, true);
    for (const char* n : {"3", "2", "1"}) {
        if (Engine::Text* t = unPauseCountDownTxt.Get()) t->SetText(n);
        co_await Engine::Seconds(1.0);
    }
    Show(unPauseCountDownView, false);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) game->UnPauseGame();
}

void B_S_PlayingViewController::Toggle_Music(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

void B_S_PlayingViewController::RestartBtn(float delay) {
    B_S_IngameExits::Restart(delay);
}

void B_S_PlayingViewController::HomeBtn() {
    B_S_IngameExits::Home();
}

void B_S_PlayingViewController::CountDownMagnetMode(float time) {
    StartCoroutine(CRMagnet(time));
}

Engine::Routine B_S_PlayingViewController::CRMagnet(float time) {
    Show(magnetSliderView, true);
    if (Engine::Image* bar = magnetSliderImg.Get()) bar->SetFillAmount(1.0f);
    float elapsed = 0.0f;
    // A time of zero skips the loop, and with it the division below.
    while (elapsed < time) {
        co_await Engine::NextFrame();
        // The bar empties linearly: 2.5 s into 10 s it stands at 0.75. The last step usually
        // overshoots the end, and the clamp holds the fill at 0.
        elapsed += Engine::Time::DeltaTime();
        if (Engine::Image* bar = magnetSliderImg.Get())
            bar->SetFillAmount(Engine::Mathf::Clamp01(1.0f - elapsed / time));
    }
    // One more frame lets the empty bar be seen before it is hidden.
    co_await Engine::NextFrame();
    Show(magnetSliderView, false);
    // Ends the effect on the snake itself, which takes false without starting a new countdown.
    if (B_S_PlayerController* snake = B_S_PlayerController::Instance.Get()) snake->SetMagetMode(false);
}
