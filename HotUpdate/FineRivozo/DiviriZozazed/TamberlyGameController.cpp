/*
 * Runs one round of the maze runner from Update: it starts the spawning coroutines, raises the
 * level by played time and ends the round once the gameOver flag is up. That flag, isPaused and
 * moveSpeed are static, so moving objects use them without a reference to the controller, and
 * Awake resets them for each load. Pausing leaves the engine clock running, so paused time is
 * added up and subtracted. The score is kept by the player controller and only saved and shown
 * here.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeKeys.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMode.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPlayerController.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

namespace Tamberly {
namespace {

// Repeats the starting values of Awake, so keep the two in step. gameMode appears only here
// because Start chooses it anew for each round.
const Engine::StaticResetEntry kReset([] {
    TamberlyGameController::gameMode = TamberlyGameController::kEscape;
    TamberlyGameController::moveSpeed = 1.2f;
    TamberlyGameController::cloneInterval = 2.0f;
    TamberlyGameController::currentLevel = 1;
    TamberlyGameController::gameOver = false;
    TamberlyGameController::isPaused = false;
    TamberlyGameController::pauseTime = 0.0f;
});

// The player's two colours, set exactly as they stand (above 1, not scaled to 0..1).
constexpr Engine::Color kPlayerRed{255.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color kPlayerGreen{0.0f, 191.0f, 0.0f, 1.0f};

// Gives null for an empty list or a handle whose object is gone. The spawners then skip the clone
// but still run their wait.
const Engine::GameObject* PickTemplate(const std::vector<Engine::Handle<Engine::GameObject>>& templates) {
    if (templates.empty()) return nullptr;
    return templates[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(templates.size())))].Get();
}

}  // namespace

int TamberlyGameController::PointsPerFrame(int level) {
    // floor(level * log2(level + 1)) is the exponent of the highest power of two in (level + 1)^level, which fits
    // in 64 bits up to the top level; reckoned so, level 7 gives exactly 21.
    const int l = std::clamp(level, 0, kMaxLevel);
    uint64_t power = 1;
    for (int i = 0; i < l; ++i) power *= static_cast<uint64_t>(l + 1);
    // The bit width is one more than the exponent. Level 2 gives 3^2 = 9, four bits wide, hence 3
    // points; level 0 leaves power at 1 and gives 0.
    return static_cast<int>(std::bit_width(power)) - 1;
}

void TamberlyGameController::Awake() {
    // Has to come first, because SetAudio at the end looks up the mode by this name.
    _scene = UtilityTool::ScenesUtility::GetActiveScene();
    PauseOnce = false;
    isPaused = false;
    ShowPausePanel(false);
    if (Engine::GameObject* panel = gameOverPlane.Get()) panel->SetActive(false);
    createMaze = true;
    createEnemyBall = true;
    gameOverFlag = false;
    currentLevel = 1;
    levelStartTime = 0.0f;
    moveSpeed = 1.2f;
    cloneInterval = 2.0f;
    gameOver = false;
    pauseTime = 0.0f;
    SetAudio();
}

void TamberlyGameController::Start() {
    // A split-screen round draws its kind at random; other scenes use the saved choice, or kEscape
    // when none is saved.
    gameMode = TamberlyMode::IsSplitScreen(_scene) ? Engine::Random::RangeInclusive(0, 1)
                                                   : Engine::Prefs::GetInt(kGameModeKey, kEscape);
    Engine::GameObject* ball = player.Get();
    if (!ball) return;
    if (TamberlyMode::PaintsPlayer(_scene)) {
        if (auto* renderer = ball->GetComponent<Engine::MeshRenderer>()) {
            renderer->GetMaterial()->SetColor(ArcadePaint::PairDraw(kPlayerRed, kPlayerGreen));
        }
    }
    Engine::Vector3 p = ball->GetTransform()->Position();
    p.y = TamberlyPlayerController::kHeight;
    ball->GetTransform()->SetPosition(p);
}

void TamberlyGameController::Update() {
    // Added before the pause key is read, so the frame that pauses is left out and the one that
    // resumes is counted, which matches the clock time between them.
    if (isPaused) pauseTime += Engine::Time::DeltaTime();
    if (ArcadeKeys::PauseToggled()) {
        if (currentPage == Page::PAUSE) {
            UnPauseGame();
        } else {
            PauseGame();
        }
    }
    if (ArcadeKeys::RestartPressed()) ClickOnRestartButton();
    if (gameOver) {
        // gameOver stays up for the rest of the round, so this flag keeps the sound, the saving
        // and the panel to one time.
        if (!gameOverFlag) {
            gameOverFlag = true;
            ArcadeClip::Play(audioSource.Get(), gameoverSfx);
            DisplayEndScore();
        }
        return;
    }
    if (!isPaused) {
        if (gameMode == kEscape && createMaze) StartCoroutine(SpawnMaze());
        if (gameMode != kEscape && createEnemyBall) StartCoroutine(SpawnEnemyBall());
    }
    LevelCheck();
}

void TamberlyGameController::LevelCheck() {
    const float played = Engine::Time::TimeSinceLevelLoad() - pauseTime;
    if (played <= levelStartTime + levelJump || currentLevel >= kMaxLevel) return;
    ++currentLevel;
    ArcadeClip::Play(audioSource.Get(), levelAdvanceSfx);
    moveSpeed += 0.6f;
    // Three level-ups from the start bring the speed to 3.0 and the interval to 1.46, as long as
    // kMinCloneInterval is not higher.
    cloneInterval = std::max(cloneInterval - 0.18f, kMinCloneInterval);
    // Moves on by a fixed step, not to the current time, so a late frame does not delay later
    // levels.
    levelStartTime += levelJump;
}

Engine::Routine TamberlyGameController::SpawnMaze() {
    // Down until the wait ends, which keeps Update from starting a second spawner.
    createMaze = false;
    if (const Engine::GameObject* original = PickTemplate(maze)) {
        startPoint = {Engine::Random::Range(-1.0f, 1.0f), 0.5f, 7.0f};
        Engine::Instantiate(*original, startPoint, Engine::Quaternion::identity);
    }
    // Read before the wait, so a pause made during it is noticed only by the next call. That call
    // waits twice, 4 seconds at the starting interval, and clears the flag.
    const bool pausedSince = PauseOnce;
    co_await Engine::Seconds(cloneInterval);
    if (pausedSince) {
        PauseOnce = false;
        co_await Engine::Seconds(cloneInterval);
    }
    createMaze = true;
}

Engine::Routine TamberlyGameController::SpawnEnemyBall() {
    createEnemyBall = false;
    if (const Engine::GameObject* original = PickTemplate(EnemyBall)) {
        startPoint = {Engine::Random::Range(-3.2f, 3.2f), 0.5f, 7.0f};
        Engine::GameObject* ball =
            Engine::Instantiate(*original, startPoint, Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        ball->SetName("EnemyBall");
        const float grow = Engine::Random::Range(-0.4f, 0.1f);
        Engine::Vector3 scale = ball->GetTransform()->LocalScale();
        // x and z change alike, so the ball still looks round from above, at 0.6 to 1.1 of its
        // size.
        scale.x += grow;
        scale.z += grow;
        ball->GetTransform()->SetLocalScale(scale);
    }
    // This interval does not shrink with the level; enemy balls get harder through moveSpeed
    // alone.
    co_await Engine::Seconds(kBallInterval);
    createEnemyBall = true;
}

void TamberlyGameController::ShowPausePanel(bool shown) {
    if (Engine::GameObject* panel = pausePlane.Get()) panel->SetActive(shown);
}

// Does not touch the time scale, so whatever moves has to check isPaused itself.
void TamberlyGameController::PauseGame() {
    if (gameOver) return;
    isPaused = true;
    PauseOnce = true;
    ArcadeMusic::SetVolume(false);
    ShowPausePanel(true);
    currentPage = Page::PAUSE;
}

void TamberlyGameController::UnPauseGame() {
    isPaused = false;
    // Back to what the music toggle says: a run played muted stays muted.
    const Engine::Toggle* toggle = ToggleMusic.Get();
    ArcadeMusic::SetVolume(!toggle || toggle->IsOn());
    ShowPausePanel(false);
    currentPage = Page::PLAY;
}

void TamberlyGameController::ClickOnRestartButton() {
    UtilityTool::ScenesUtility::LoadScene(TamberlyMode::Of(_scene).Game);
}

void TamberlyGameController::ClickOnMenuButton() {
    UtilityTool::ScenesUtility::LoadScene(TamberlyMode::Of(_scene).Menu);
}

void TamberlyGameController::ButtonAudio() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), TamberlyMode::Of(_scene).MusicKey);
}

void TamberlyGameController::SetAudio() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), TamberlyMode::Of(_scene).MusicKey, ArcadeMusic::Read::OnlyOneIsOn,
                          ArcadeMusic::WhenOn::ToggleAndVolumeOn);
}

void TamberlyGameController::saveScore() {
    const TamberlyMode& mode = TamberlyMode::Of(_scene);
    Engine::Prefs::SetInt(mode.LastKey, TamberlyPlayerController::playerScore);
    ArcadeBestScore::Fixed(mode.BestKey).Record(TamberlyPlayerController::playerScore);
}

void TamberlyGameController::DisplayEndScore() {
    // Recorded first, so the best score read next already takes this round into account.
    saveScore();
    const int best = Engine::Prefs::GetInt(TamberlyMode::Of(_scene).BestKey, 0);
    if (Engine::Text* text = scoreText.Get()) text->SetText(std::to_string(TamberlyPlayerController::playerScore));
    if (Engine::Text* text = bestScoreText.Get()) text->SetText(ArcadeBestScore::kBestLabel + std::to_string(best));
    if (Engine::GameObject* panel = gameOverPlane.Get()) panel->SetActive(true);
    // The split-screen panel has no buttons, so a timed reload starts the next round.
    if (TamberlyMode::IsSplitScreen(_scene)) StartCoroutine(ReloadLater());
}

Engine::Routine TamberlyGameController::ReloadLater() {
    co_await Engine::RealSeconds(kReloadSeconds);
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

}  // namespace Tamberly
