/*
 * Runs the two timed sequences of the flat self-test as coroutines. Each plays the ready voice,
 * steps through its pictures or points at a fixed interval with a voice named after the step
 * index, and then opens the base class's panel for marking the answer. The helpers ignore missing
 * objects and indexes out of range, so a run keeps its timing even then.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"

#include <string>

namespace {
constexpr float kRunningScale = 0.95f;
}  // namespace

void SSGameManager::ShowClock(size_t k) {
    if (TimeManger && k < TimeMangerList.size()) TimeManger->SetSprite(TimeMangerList[k]);
}

void SSGameManager::TurnOn(size_t k) {
    if (k < LevelToggles.size() && LevelToggles[k]) LevelToggles[k]->SetIsOn(true);
}

Engine::Routine SSGameManager::StartTimeRun() {
    PlaySoundClip(kReadyVoice);
    // The first picture already stands during the ready voice; step 0 then shows it for its full
    // time.
    ShowClock(0);
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    for (size_t k = 0; k < TimeMangerList.size(); ++k) {
        ShowClock(k);
        PlaySoundClip(std::to_string(k));
        co_await Engine::Seconds(EveryDirectionTime);
    }
    OpenPanelDirectionTest();
}

Engine::Routine SSGameManager::WaitEyelLevel() {
    PlaySoundClip(kReadyVoice);
    TurnOn(0);
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    // Point 0 gets one extra interval after the ready voice, before the counted steps begin with
    // it again.
    co_await Engine::Seconds(EveryLevelTime);
    // The number of clock pictures also sets the number of steps in this run.
    for (size_t k = 0; k < TimeMangerList.size(); ++k) {
        PlaySoundClip(std::to_string(k));
        TurnOn(k);
        co_await Engine::Seconds(EveryLevelTime);
    }
    OpenPanelLevelTest();
}

void SSGameManager::ShrinkLevelGame() {
    if (LevelGame) LevelGame->GetTransform()->SetLocalScale({kRunningScale, kRunningScale, 1.0f});
}

void SSGameManager::PlacePoint(size_t k, Engine::Vector2 screenPoint) {
    if (k < LevelToggles.size() && LevelToggles[k])
        LevelToggles[k]->GetTransform()->SetPosition({screenPoint.x, screenPoint.y, 0.0f});
}
