/*
 * Plays a reward as one coroutine, with isRewarding as the lock that Reward and Close both test. A
 * reward of 50 counts for 1.5 s, pauses 0.2 s and congratulates for 3 s, so the lock holds for
 * about 4.7 s.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_RewardUIController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"

#include <string>

void Quorrel_RewardUIController::Reward(int rewardValue) {
    if (isRewarding) return;
    StartCoroutine(CRPlayRewardAnim(rewardValue));
}

void Quorrel_RewardUIController::Close() {
    if (!isRewarding) GetGameObject()->SetActive(false);
}

Engine::Routine Quorrel_RewardUIController::CRPlayRewardAnim(int rewardValue) {
    isRewarding = true;
    if (Engine::GameObject* congrats = congratsText.Get()) congrats->SetActive(false);
    if (Engine::GameObject* box = reward.Get()) {
        // Hidden and shown again: its animation starts over.
        box->SetActive(false);
        box->SetActive(true);
    }
    for (int i = 1; i <= rewardValue; ++i) {
        if (Engine::Text* text = rewardText.Get()) text->SetText(std::to_string(i));
        Quorrel_Play(&Quorrel_SoundManager::tick);
        co_await Engine::Seconds(kTickSeconds);
    }
    // The coins are added in one sum after the count-up, which only changes the text. A value of 0
    // skips the loop but still reaches this call.
    if (Quorrel_CoinManager* coins = Quorrel_CoinManager::Instance.Get()) coins->AddCoins(rewardValue);
    co_await Engine::Seconds(kAddedPauseSeconds);
    Quorrel_Play(&Quorrel_SoundManager::rewarded);
    if (Engine::GameObject* congrats = congratsText.Get()) congrats->SetActive(true);
    if (Engine::GameObject* box = reward.Get()) {
        if (auto* animator = box->GetComponent<Engine::Animator>()) animator->SetTrigger(kRewardTrigger);
    }
    co_await Engine::Seconds(kCongratsSeconds);
    // Released only after the congratulation, so until then the panel cannot be closed either.
    isRewarding = false;
}
