/*
 * Turns the game's state changes into which panels are visible, and copies the score, the coins
 * and the gift countdown into their labels. State changes arrive through a listener held from
 * OnEnable to OnDisable, while the routine begun in Start sets the first panels and may begin a
 * run. The run buttons only forward to the game manager; the panels follow when a state change
 * comes back. The game-over path also sends the score and keeps the stored best.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_UIManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DailyRewardController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_RewardUIController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {

using State = Quorrel_GameState;

void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void ShowLabel(const Engine::Handle<Engine::Text>& text, bool shown) {
    if (Engine::Text* t = text.Get()) t->GetGameObject()->SetActive(shown);
}

bool Shown(const Engine::Handle<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g && g->ActiveSelf();
}

// Compares first, so the calls Update makes every frame set a label only when its value has
// changed.
void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) {
        if (t->GetText() != value) t->SetText(value);
    }
}

Quorrel_GameManager* Game() {
    return Quorrel_GameManager::Instance.Get();
}

}  // namespace

void Quorrel_UIManager::OnEnable() {
    _stateListener = Quorrel_GameManager::GameStateChanged.Add(
        [h = Engine::Handle<Quorrel_UIManager>(this)](State state, State old) {
            if (Quorrel_UIManager* ui = h.Get()) ui->OnGameStateChanged(state, old);
        });
    if (Engine::MeshRenderer* sky = skybox.Get(); sky && SkyMaterial) sky->SetSharedMaterial(SkyMaterial);
}

void Quorrel_UIManager::Start() {
    StartCoroutine(StartRoutine());
}

void Quorrel_UIManager::OnDisable() {
    Quorrel_GameManager::GameStateChanged.Remove(_stateListener);
    _stateListener = 0;
}

Engine::Routine Quorrel_UIManager::StartRoutine() {
    // Reset must come before ShowStartUI: it hides the gift button, which ShowStartUI may show
    // again.
    Reset();
    ShowStartUI();
    co_await Engine::Seconds(kPanelSeconds);
    // After a restart the game is already running: the start panel must not stay over it.
    const Quorrel_GameManager* game = Game();
    if (game && game->GameState() == State::Playing) {
        ShowGameUI();
    } else if (!GameStatic::IsGameMain) {
        // LoadScenePlay clears IsGameMain before reloading, so the new scene goes straight into a
        // run instead of waiting on the start panel.
        StartGame();
    }
}

void Quorrel_UIManager::OnGameStateChanged(State state, State) {
    if (state == State::GameOver) {
        // Run as a routine, so the game-over panel comes up kPanelSeconds after the state change
        // rather than within the event call.
        StartCoroutine(ShowGameOverLater());
    } else if (state == State::Playing) {
        ShowGameUI();
    }
}

Engine::Routine Quorrel_UIManager::ShowGameOverLater() {
    co_await Engine::Seconds(kPanelSeconds);
    ShowGameOverUI();
}

void Quorrel_UIManager::Update() {
    if (const Quorrel_ScoreManager* s = Quorrel_ScoreManager::Instance.Get()) Write(score, std::to_string(s->Score));
    if (const Quorrel_CoinManager* c = Quorrel_CoinManager::Instance.Get()) Write(coinText, std::to_string(c->Coins()));
    const Quorrel_DailyRewardController* gift = Quorrel_DailyRewardController::Instance.Get();
    // Nothing is worked out for the gift label while its button is hidden, as it is during a run.
    if (!gift || gift->disable || !Shown(GiftBox)) return;
    Write(TextGiftBox, gift->CanRewardNow() ? std::string(kGiftReady) : RemainingText(gift->TimeUntilReward()));
}

std::string Quorrel_UIManager::RemainingText(std::chrono::system_clock::duration remaining) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    // Whole days drop out through the remainder: 90061 seconds is 25 h 1 min 1 s and shows as
    // 01:01:01.
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    return UtilityTool::StringUtility::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

// Switches no panel itself: ShowGameUI runs when the Playing state is announced.
void Quorrel_UIManager::StartGame() {
    if (Quorrel_GameManager* game = Game()) game->StartGame();
}

void Quorrel_UIManager::EndGame() {
    if (Quorrel_GameManager* game = Game()) game->GameOver();
}

void Quorrel_UIManager::RestartGame() {
    if (Quorrel_GameManager* game = Game()) game->RestartGame(kRestartDelay);
}

void Quorrel_UIManager::ShowCharacterSelectionScene() {
    Show(PanelMain, false);
    Show(characterSelectionUI, true);
}

void Quorrel_UIManager::CloseCharacterSelectionScene() {
    Show(PanelMain, true);
    Show(characterSelectionUI, false);
}

void Quorrel_UIManager::GrabDailyReward() {
    Quorrel_DailyRewardController* gift = Quorrel_DailyRewardController::Instance.Get();
    // The button can be pressed while the countdown still runs; such a press gives nothing and
    // leaves the waiting time alone.
    if (!gift || !gift->CanRewardNow()) return;
    // Whole fives: 20, 25 ... 50, and 50 only when 50 is drawn.
    const int reward = gift->GetRandomReward() / 5 * 5;
    ShowRewardUI(reward);
    gift->ResetNextRewardTime();
}

void Quorrel_UIManager::ShowRewardUI(int reward) {
    Show(rewardUI, true);
    if (Engine::GameObject* panel = rewardUI.Get()) {
        if (auto* controller = panel->GetComponent<Quorrel_RewardUIController>()) controller->Reward(reward);
    }
}

// Leaves the closing to the panel's controller and does not deactivate rewardUI here.
void Quorrel_UIManager::HideRewardUI() {
    if (Engine::GameObject* panel = rewardUI.Get()) {
        if (auto* controller = panel->GetComponent<Quorrel_RewardUIController>()) controller->Close();
    }
}

void Quorrel_UIManager::ButtonClickSound() {
    Quorrel_Play(&Quorrel_SoundManager::button);
}

void Quorrel_UIManager::ShowGameUI() {
    ShowLabel(score, true);
    Show(PanelMain, false);
    Show(PanelGame, true);
    Show(GiftBox, false);
}

void Quorrel_UIManager::ShowStartUI() {
    Show(PanelMain, true);
    // Later returns to the start panel go without the gift button; the game-over panel offers it
    // whatever the count.
    if (Quorrel_GameManager::GameCount() == 0) ShowDailyRewardBtn();
}

void Quorrel_UIManager::ShowDailyRewardBtn() {
    const Quorrel_DailyRewardController* gift = Quorrel_DailyRewardController::Instance.Get();
    if (gift && !gift->disable) Show(GiftBox, true);
}

// PanelGame is not touched here, so it stays as ShowGameUI left it.
void Quorrel_UIManager::ShowGameOverUI() {
    ShowLabel(score, true);
    Show(PanelMain, false);
    ShowDailyRewardBtn();
    GameOver();
}

void Quorrel_UIManager::GameOver() {
    Show(PanelOver, true);
    const Quorrel_ScoreManager* s = Quorrel_ScoreManager::Instance.Get();
    const int run = s ? s->Score : 0;
    // Sent on every call, so GameOver should run once per finished run.
    OtherTool::SendScoresMessage(std::to_string(run));
    Write(TextOverScore, UtilityTool::StringUtility::Format("{0}", run));
    // The best is raised before the label reads it back, so a new record shows at once: with 40
    // stored, a run of 55 stores and shows 55, while a run of 30 leaves 40.
    if (Engine::Prefs::GetInt(kHistoryKey, 0) < run) Engine::Prefs::SetInt(kHistoryKey, run);
    Write(TextOverHistory, UtilityTool::StringUtility::Format(kBestFormat, Engine::Prefs::GetInt(kHistoryKey, 0)));
}

// Covers only the canvas, the character selection, the score label and the gift button; the main,
// game and game-over panels keep their state.
void Quorrel_UIManager::Reset() {
    Show(mainCanvas, true);
    Show(characterSelectionUI, false);
    ShowLabel(score, false);
    Show(GiftBox, false);
}

void Quorrel_UIManager::Toggle_Music(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

void Quorrel_UIManager::LoadScene(bool mian) {
    // Set before the load because StartRoutine in the reloaded scene reads it; being static, it
    // outlives the scene change.
    GameStatic::IsGameMain = mian;
    UtilityTool::ScenesUtility::LoadScene(QuorrelScenes::kGame);
}
