/*
 * Connects the on-screen texts and buttons with the manager, which holds the state and the score.
 * Update copies the running score to its label, the click handlers turn into state changes, and
 * InitOverUI, called by the manager's OverGame, fills the game-over texts. Without a live manager
 * the state buttons do nothing.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"

#include <string>

namespace Corvath {

void BallEvasionGameUI::Update() {
    const BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    if (!manager) return;
    const GameState state = manager->gameState();
    // While paused or waiting, the label keeps its last text.
    if (state == GameState::Pause || state == GameState::WaitToStart) return;
    if (const Engine::GameObject* over = overPanel.Get(); over && over->ActiveInHierarchy()) return;
    if (Engine::Text* text = currentScoreText.Get()) text->SetText(std::to_string(manager->CurrentScore));
}

// Reads the score before anything resets it. The running label goes to 0 and stays there while the
// over panel is active, since Update skips it then.
void BallEvasionGameUI::InitOverUI() {
    const BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    const int score = manager ? manager->CurrentScore : 0;
    if (Engine::Text* text = currentScoreText.Get()) text->SetText("0");
    _best.RecordAndShow(score, overScoreText.Get(), overBestText.Get());
}

void BallEvasionGameUI::OnClickMusicToggle(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

void BallEvasionGameUI::OnClickSetting() {
    if (BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get()) {
        manager->ChangeGameState(GameState::Pause);
    }
}

void BallEvasionGameUI::OnClickToContinue() {
    if (BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get()) {
        manager->ChangeGameState(GameState::Playing);
    }
}

void BallEvasionGameUI::OnClickRestart() {
    if (BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get()) {
        // Reset rebuilds the run first; entering WaitToStart last leaves the ball still until Play
        // is called.
        manager->Reset(GameState::Playing);
        manager->ChangeGameState(GameState::WaitToStart);
    }
}

void BallEvasionGameUI::OnClickToHome() {
    ArcadeRestart::ReloadActiveScene();
}

}  // namespace Corvath
