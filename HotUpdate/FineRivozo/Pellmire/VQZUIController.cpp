/*
 * Runs the state of a game from start panel to over panel and keeps its score. The static
 * playingMode and the instance's IsPause are polled by the player, walls and movers, so changing
 * them here starts or halts the whole scene. Points come from a timer in Update and from bonuses
 * the player reports, and a crash reaches GameOver, which records the total.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/Pellmire/PellmireScenes.h"

#include <string>

namespace Pellmire {
namespace {

const Engine::StaticResetEntry kResetPlaying([] { VQZUIController::playingMode = false; });

void Show(const Engine::Handle<Engine::GameObject>& panel, bool shown) {
    if (Engine::GameObject* go = panel.Get()) go->SetActive(shown);
}

}  // namespace

const ArcadeModeTable& VQZUIController::Modes() {
    // Built on the first call and then shared, so the controller, player and walls all pick their
    // mode from one table.
    static const ArcadeModeTable modes = ArcadeModeTable::PlainUnlessColoured(
        ArcadeNameTest::Contains,
        {{PellmireScenes::kBlueRed, ArcadeColors::Blue}, {PellmireScenes::kGreenRed, ArcadeColors::Green}});
    return modes;
}

Engine::Color VQZUIController::DrawPaint(const ArcadeMode& mode) {
    return ArcadePaint::PairDraw(mode.Second, ArcadeColors::Red);
}

void VQZUIController::OnCreated() {
    _mode = Modes().PickActive();
}

void VQZUIController::Start() {
    SetAudio();
    // A run left through the shell would otherwise take taps and count points before the start button.
    if (!isStart.IsSet()) playingMode = false;
    if (isStart.Take()) StartTheGame();
}

void VQZUIController::Update() {
    if (!playingMode || IsPause) return;
    timer += Engine::Time::DeltaTime();
    if (timer > 1.0f) CalculateScore();
}

void VQZUIController::CalculateScore() {
    ++Score;
    if (Engine::Text* text = ScoreText.Get()) text->SetText(std::to_string(Score));
    // Restarting from zero drops the surplus, so a point takes slightly over a second: at 1.02 s
    // the extra 0.02 is not carried over.
    timer = 0.0f;
}

void VQZUIController::StartTheGame() {
    PlayOneShot(Click);
    Show(MenuPanel, false);
    Show(GamePanel, true);
    playingMode = true;
}

void VQZUIController::RestartGame(bool isRestart) {
    playingMode = false;
    // The static start flag carries the choice across the reload, where the new controller's Start
    // acts on it.
    ArcadeRestart::ReloadWithStartFlag(isStart, isRestart);
}

void VQZUIController::PauseGame(bool isPaused) {
    // The clock is not stopped here; moving parts have to check IsPause themselves to stand still.
    IsPause = isPaused;
    Show(SettingPanel, isPaused);
}

void VQZUIController::AudioControl() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey());
}

void VQZUIController::SetAudio() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey(), ArcadeMusic::Read::OnlyOneIsOn,
                          ArcadeMusic::WhenOn::ToggleOn);
}

void VQZUIController::GameOver() {
    // Score may be ahead of the text on screen: with 12 showing, a diamond just before the crash
    // records 22. Clearing playingMode next stops play at once, while the panel waits for its
    // delay.
    _best.RecordAndShow(Score, OverScoreText.Get(), HighScoreText.Get());
    playingMode = false;
    Invoke(&VQZUIController::ShowOverPanel, kOverPanelDelay);
}

void VQZUIController::ShowOverPanel() {
    Show(OverPanel, true);
}

void VQZUIController::AddBonus(int points) {
    PlayOneShot(Pick);
    if (Engine::Text* text = BonusText.Get()) {
        text->SetText("+" + std::to_string(points));
        text->GetGameObject()->SetActive(true);
        Invoke(&VQZUIController::HideBonus, kBonusShownSeconds);
    }
    Score += points;
}

void VQZUIController::HideBonus() {
    if (Engine::Text* text = BonusText.Get()) text->GetGameObject()->SetActive(false);
}

void VQZUIController::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = Source.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace Pellmire
