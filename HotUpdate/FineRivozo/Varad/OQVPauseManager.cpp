/*
 * Handles pause, restart and leaving the game scene. PauseGame and UnPauseGame set the flag, the
 * panel, the page and the controller's stop flag together, and Update chooses between them by the
 * page, so the four have to stay in step.
 */
#include "HotUpdate/FineRivozo/Varad/OQVPauseManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeKeys.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Ostrovane {
namespace {

const Engine::StaticResetEntry kReset([] { OQVPauseManager::isPaused = false; });

}  // namespace

void OQVPauseManager::Awake() {
    // The flag is static and would otherwise carry a pause over into the reloaded scene.
    isPaused = false;
    ShowPanel(false);
}

void OQVPauseManager::Update() {
    if (ArcadeKeys::PauseToggled()) {
        if (currentPage == Page::PAUSE) {
            UnPauseGame();
        } else {
            PauseGame();
        }
    }
    if (ArcadeKeys::RestartPressed()) ClickOnRestartButton();
}

void OQVPauseManager::ShowPanel(bool shown) {
    if (Engine::GameObject* panel = pausePlane.Get()) panel->SetActive(shown);
}

void OQVPauseManager::PauseGame() {
    isPaused = true;
    ShowPanel(true);
    currentPage = Page::PAUSE;
    OQVGameController::isStopGame = true;
}

void OQVPauseManager::UnPauseGame() {
    isPaused = false;
    ShowPanel(false);
    currentPage = Page::PLAY;
    OQVGameController::isStopGame = false;
}

void OQVPauseManager::ClickOnMenuButton() {
    UtilityTool::ScenesUtility::LoadScene(OQVGameController::GetSceneName(true, false));
}

// The pair (true, true) is neither of the two that GetSceneName maps, so it gives the active
// scene, which is loaded afresh.
void OQVPauseManager::ClickOnRestartButton() {
    UtilityTool::ScenesUtility::LoadScene(OQVGameController::GetSceneName(true, true));
}

void OQVPauseManager::ToogleMusic(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

}  // namespace Ostrovane
