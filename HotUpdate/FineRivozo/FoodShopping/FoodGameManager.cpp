/*
 * Runs one round from the start panel to the over panel. A spawn loop drops copies of random scene
 * templates, and each spawn books the next one through Invoke. Falling objects and the catcher
 * report back through SetLostFood, SetScore and GameOver, and the last life leads to GameOver too.
 * The IsOver and isPause flags stop the loop, while the static score and start flag are not tied
 * to one manager object.
 */
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"

#include <algorithm>
#include <string>

namespace {

// A static outlives the manager that wrote it, so the score needs its own entry to return to 0.
const Engine::StaticResetEntry kResetScore([] { FoodGameManager::score = 0; });

void Show(Engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

const ArcadeModeTable& FoodGameManager::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::PlainUnlessColoured(
        ArcadeNameTest::Contains,
        {{FoodShoppingScenes::kRedBlue, ArcadeColors::Blue}, {FoodShoppingScenes::kRedGreen, ArcadeColors::Green}});
    return modes;
}

void FoodGameManager::OnCreated() {
    _mode = Modes().PickActive();
}

void FoodGameManager::Start() {
    SetLostFood(kLives);
    speed = kStartSpeed;
    // Besides clearing the label, this drops the score the static still holds from the round
    // before a reload.
    SetScore(0);
    ArcadeMusic::SetAudio(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey(), ArcadeMusic::Read::ZeroIsOff,
                          ArcadeMusic::WhenOn::LeaveAsIs);
    // The flag stays set: every later restart also skips the start panel.
    if (isStart.IsSet()) ButtonStartGame();
}

void FoodGameManager::SetLostFood(int value) {
    lostFood = value;
    SetText(LostFoodText, std::to_string(value));
    if (value <= 0) GameOver();
}

void FoodGameManager::SetScore(int value) {
    score = value;
    SetText(scoreLabel, std::to_string(value));
}

void FoodGameManager::ButtonStartGame() {
    Show(MainPanel.Get(), false);
    Show(GamePanel.Get(), true);
    CreateObjects();
}

void FoodGameManager::ButtonHome(bool isRestart) {
    ArcadeRestart::ReloadWithStartFlag(isStart, isRestart);
}

void FoodGameManager::ButtonSetting(bool isPaused) {
    // The flag must change before CreateObjects runs below, which returns at once while it is set.
    // Resuming drops an object immediately instead of waiting out the rest of the interval.
    isPause = isPaused;
    Show(SettingPanel.Get(), isPaused);
    if (isPaused) {
        CancelInvoke(&FoodGameManager::CreateObjects);
    } else {
        CreateObjects();
    }
}

void FoodGameManager::AudioControll() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey());
}

void FoodGameManager::GameOver() {
    IsOver = true;
    _best.RecordAndShow(score, OverCurrentScore.Get(), OverBestScore.Get());
    Show(OverPanel.Get(), true);
    CancelInvoke(&FoodGameManager::CreateObjects);
}

void FoodGameManager::CreateObjects() {
    // Returning here books no further call, so the loop ends until something calls CreateObjects
    // again.
    if (IsOver || isPause) return;
    if (!objects.empty()) {
        const int index = Engine::Random::RangeExclusive(0, static_cast<int>(objects.size()));
        const float x = Engine::Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth);
        if (const Engine::GameObject* original = objects[static_cast<size_t>(index)].Get()) {
            Engine::GameObject* go = Engine::Instantiate(*original);
            go->GetTransform()->SetPosition({x, kSpawnY, 0.0f});
            go->SetActive(true);
            ArcadePaint::PaintSpritePair(go->GetComponent<Engine::SpriteRenderer>(), _mode);
        }
    }
    // Zero counts as a multiple of 5, so the very first spawn already cuts the wait from 2.5 to
    // 2.4 seconds. At a score of 7 the wait stays as it is.
    if (score % 5 == 0) speed = std::max(speed - kSpeedStep, kMinSpeed);
    Invoke(&FoodGameManager::CreateObjects, speed);
}
