/*
 * Draws the run's HUD from two directions. Update pulls the coin count and the skater's position
 * each frame, while the heart and timer methods are pushed by the player controller as lives and
 * modes change. Hearts live in a pool, listHeartItemController, and listActiveHeartItem holds
 * those that still stand for a life, so CreateHeartItems has to run before ReduceHeartItem has
 * anything to take. OnShow and OnClose bracket a showing and put the panels back to their starting
 * state.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HeartItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

#include <string>

namespace {
// A null panel is skipped, so a HUD without one of its panels still runs.
void ShowPanel(Engine::RectTransform* panel, bool shown) {
    if (panel) panel->GetGameObject()->SetActive(shown);
}

void Fill(Engine::Image* image, float amount) {
    if (image) image->SetFillAmount(amount);
}

// Switches the panel on only when it is off, so it can be called every frame. A max of 0 gives an
// empty bar instead of a division by zero; 6 left of 15 fills 0.4.
void ShowTimer(Engine::RectTransform* panel, Engine::Image* slider, float max, float now) {
    if (panel && !panel->GetGameObject()->ActiveSelf()) panel->GetGameObject()->SetActive(true);
    Fill(slider, max > 0.0f ? now / max : 0.0f);
}
}  // namespace

// With the finish at 600, a z of 150 gives 0.25; a z below 0 or past the finish is clamped to 0 or
// 1.
float H_S_IngameViewController::LevelFill(float z, float finishZ) {
    return finishZ <= 0.0f ? 1.0f : Engine::Mathf::Clamp01(z / finishZ);
}

void H_S_IngameViewController::OnCloned(const Engine::CloneMap& map) {
    for (auto* h : {&healthPanelTrans, &magnetModePanelTrans, &shieldModePanelTrans}) *h = map.Remap(*h);
    for (auto* h : {&levelSlider, &magnetModeSlider, &shieldModeSlider}) *h = map.Remap(*h);
    for (auto* h : {&currentLevelText, &nextLevelText, &TextCoinNum}) *h = map.Remap(*h);
    heartItemControllerTemplate = map.Remap(heartItemControllerTemplate);
    for (auto& h : listHeartItemController) h = map.Remap(h);
    // The active list is emptied, not remapped; CreateHeartItems fills it again for the clone.
    listActiveHeartItem.clear();
}

void H_S_IngameViewController::Update() {
    const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
    if (!skater) return;
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const int coins = hub && hub->CoinManager() ? hub->CoinManager()->CollectedCoins() : 0;
    // The text is rewritten only when the count changes. _shownCoins starts at -1, so the first
    // frame writes even a count of 0.
    if (coins != _shownCoins) {
        _shownCoins = coins;
        if (Engine::Text* text = TextCoinNum.Get()) text->SetText(std::to_string(coins));
    }
    // In any other state the bar keeps its last fill.
    if (skater->PlayerState() == H_S_PlayerState::Player_Living) {
        Fill(levelSlider.Get(), LevelFill(skater->GetTransform()->Position().z, finishZ));
    }
}

void H_S_IngameViewController::OnShow() {
    if (Engine::RectTransform* health = healthPanelTrans.Get()) {
        const Engine::Vector2 at = health->AnchoredPosition();
        // The slide starts where the panel is now, which after OnClose is x -100, and ends at x 0
        // with y unchanged.
        MoveRectTransform(health, at, {0.0f, at.y}, 0.5f);
    }
    const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
    const int level = game ? game->CurrentLevel : 0;
    if (Engine::Text* t = currentLevelText.Get()) t->SetText(std::to_string(level));
    if (Engine::Text* t = nextLevelText.Get()) t->SetText(std::to_string(level + 1));
    // After a revive both timer panels are left as they are; otherwise they start hidden with full
    // bars.
    if (!game || !game->IsRevived) {
        DisableMagnetModePanel();
        DisableShieldModePanel();
    }
}

void H_S_IngameViewController::OnClose() {
    if (Engine::RectTransform* health = healthPanelTrans.Get()) {
        health->SetAnchoredPosition({-100.0f, health->AnchoredPosition().y});
    }
    for (const auto& h : listHeartItemController) {
        H_S_HeartItemController* heart = h.Get();
        if (!heart || !heart->GetGameObject()->ActiveInHierarchy()) continue;
        // The lost mark is cleared before the heart is switched off, and being switched off is
        // what makes it free for CreateHeartItems.
        heart->OnUpdateStatus(false);
        heart->GetGameObject()->SetActive(false);
    }
    ShowPanel(magnetModePanelTrans.Get(), false);
    ShowPanel(shieldModePanelTrans.Get(), false);
    GetGameObject()->SetActive(false);
}

// Takes one switched-off heart from the pool for each life and clones the template only when none
// is free. An amount of 0 or less just leaves the active list empty.
void H_S_IngameViewController::CreateHeartItems(int amount) {
    listActiveHeartItem.clear();
    for (int i = 0; i < amount; ++i) {
        H_S_HeartItemController* heart = nullptr;
        for (const auto& h : listHeartItemController) {
            if (h.Get() && !h->GetGameObject()->ActiveSelf()) {
                heart = h.Get();
                break;
            }
        }
        if (!heart) {
            const H_S_HeartItemController* original = heartItemControllerTemplate.Get();
            // Without a template the row ends with the hearts found so far.
            if (!original) return;
            heart = Engine::Instantiate(*original, healthPanelTrans ? healthPanelTrans->GetTransform() : nullptr);
            listHeartItemController.emplace_back(heart);
        }
        // Switching the heart on also marks it as taken, so the next pass of the loop can't pick
        // it again.
        heart->GetGameObject()->SetActive(true);
        heart->OnUpdateStatus(false);
        listActiveHeartItem.emplace_back(heart);
    }
}

// Takes hearts from the end: with three active, the third is marked lost and two remain. The lost
// one stays switched on and in the pool. With no active heart the call does nothing.
void H_S_IngameViewController::ReduceHeartItem() {
    if (listActiveHeartItem.empty()) return;
    if (H_S_HeartItemController* heart = listActiveHeartItem.back().Get()) heart->OnUpdateStatus(true);
    listActiveHeartItem.pop_back();
}

void H_S_IngameViewController::UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime) {
    ShowTimer(magnetModePanelTrans.Get(), magnetModeSlider.Get(), maxActiveTime, currentActiveTime);
}

void H_S_IngameViewController::DisableMagnetModePanel() {
    ShowPanel(magnetModePanelTrans.Get(), false);
    Fill(magnetModeSlider.Get(), 1.0f);
}

void H_S_IngameViewController::UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime) {
    ShowTimer(shieldModePanelTrans.Get(), shieldModeSlider.Get(), maxActiveTime, currentActiveTime);
}

void H_S_IngameViewController::DisableShieldModePanel() {
    ShowPanel(shieldModePanelTrans.Get(), false);
    Fill(shieldModeSlider.Get(), 1.0f);
}

void H_S_IngameViewController::Toggle_Music(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}
