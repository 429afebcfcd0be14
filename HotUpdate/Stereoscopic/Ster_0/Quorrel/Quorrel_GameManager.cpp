/*
 * Moves a run through Prepare, Playing and GameOver and tells listeners of each change. The
 * player's death arrives through PlayerDied and ends the run, while a restart sets a static flag,
 * reloads the scene after a delay and lets PrepareGame of the new scene go straight to Playing. A
 * repeating timer cycles the sky tint alongside, acting only during play.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Render/Material.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {

int s_gameCount = 0;

// Statics outlive the scene objects, so the listeners, the restart flag and the count are cleared
// together here.
const Engine::StaticResetEntry s_reset([] {
    Quorrel_GameManager::GameStateChanged.Clear();
    Quorrel_GameManager::isRestart = false;
    s_gameCount = 0;
});

void Tint(const std::shared_ptr<Engine::Material>& material, Engine::Color color) {
    if (material) material->SetColor("_Color", color);
}

}  // namespace

int Quorrel_GameManager::GameCount() {
    return s_gameCount;
}

void Quorrel_GameManager::SetGameCount(int count) {
    s_gameCount = count;
}

// The new state is in place before the event is raised, so a listener that asks GameState already
// gets it.
void Quorrel_GameManager::SetGameState(State state) {
    if (state == _gameState) return;
    const State old = _gameState;
    _gameState = state;
    GameStateChanged.Invoke(state, old);
}

void Quorrel_GameManager::OnCreated() {
    Tint(materialObjectColor1, color1);
    Tint(materialObjectColor2, color2);
    Tint(materialObjectColor3, color3);
    Tint(materialChangeColor1, color1);
    Tint(materialChangeColor2, color2);
    Tint(materialChangeColor3, color3);
}

void Quorrel_GameManager::OnEnable() {
    // The listener holds a handle instead of a bare pointer and does nothing once the manager is
    // gone. The returned id is what OnDisable needs to remove it.
    _diedListener = Quorrel_PlayerController::PlayerDied.Add([h = Engine::Handle<Quorrel_GameManager>(this)] {
        if (Quorrel_GameManager* m = h.Get()) m->PlayerController_PlayerDied();
    });
}

void Quorrel_GameManager::OnDisable() {
    Quorrel_PlayerController::PlayerDied.Remove(_diedListener);
    _diedListener = 0;
}

void Quorrel_GameManager::Start() {
    if (Quorrel_ScoreManager* score = Quorrel_ScoreManager::Instance.Get()) score->Reset();
    PrepareGame();
    InvokeRepeating(&Quorrel_GameManager::SkyRandColor, kSkyFirstSeconds, timeIndex);
}

void Quorrel_GameManager::PrepareGame() {
    // A fresh manager is already in Prepare, so this raises no event there; after a restart only
    // the change to Playing is announced.
    SetGameState(State::Prepare);
    if (isRestart) {
        isRestart = false;
        SetGameState(State::Playing);
    }
}

void Quorrel_GameManager::StartGame() {
    SetGameState(State::Playing);
}

void Quorrel_GameManager::GameOver() {
    // A run ends once: a second call (the end button after a death, say) would count it twice.
    if (_gameState == State::GameOver) return;
    Quorrel_Play(&Quorrel_SoundManager::gameOver);
    SetGameState(State::GameOver);
    // Counted after the event, so listeners to GameOver still read the count without this run.
    ++s_gameCount;
}

void Quorrel_GameManager::RestartGame(float delay) {
    // Set before the wait because the reload replaces this object; only the static flag reaches
    // the next scene.
    isRestart = true;
    StartCoroutine(CRRestartGame(delay));
}

Engine::Routine Quorrel_GameManager::CRRestartGame(float delay) {
    co_await Engine::Seconds(delay);
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void Quorrel_GameManager::HidePlayer() {
    if (Quorrel_PlayerController* player = playerController.Get()) player->GetGameObject()->SetActive(false);
}

void Quorrel_GameManager::ShowPlayer() {
    if (Quorrel_PlayerController* player = playerController.Get()) player->GetGameObject()->SetActive(true);
}

void Quorrel_GameManager::SkyRandColor() {
    if (_gameState != State::Playing || !SkyMaterial || SkyColors.empty()) return;
    // With six colours the index runs 0 to 5, reaches 6 after the last one and wraps here on the
    // next tick.
    if (colorIndex >= static_cast<int>(SkyColors.size())) colorIndex = 0;
    SkyMaterial->SetColor("_Tint", SkyColors[static_cast<size_t>(colorIndex)]);
    ++colorIndex;
}

void Quorrel_GameManager::PlayerController_PlayerDied() {
    GameOver();
}
