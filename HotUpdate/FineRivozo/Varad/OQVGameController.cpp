/*
 * Runs a round: it spawns doors, decoration and lasers on a timer, raises the level with time and
 * plays the ending. Update drives everything, and the static speed, interval, level and stop
 * values are shared with the doors and reset in Awake. Slow work runs in coroutines, guarded by
 * flags so that ticks do not start the same one twice. When gameOver is set, spawning ends and one
 * sequence saves the score, moves the craft and opens the panel.
 */
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"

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
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/Varad/OQVPlayerManager.h"
#include "HotUpdate/FineRivozo/Varad/VaradScenes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Ostrovane {
namespace {

// Statics outlive a scene load, so without this a new round would start at the level and speed of
// the last one. The three speed scales are not touched here; the entry below sets them too.
void ResetStatics() {
    OQVGameController::moveSpeed = 1.2f;
    OQVGameController::cloneInterval = 6.0f;
    OQVGameController::current_level = 1;
    OQVGameController::gameOver = false;
    OQVGameController::isStopGame = false;
}

const Engine::StaticResetEntry kReset([] {
    ResetStatics();
    OQVGameController::closeSpeedScale = 0.3f;
    OQVGameController::closeTwinSpeedScale = 0.3f;
    OQVGameController::moveSpeedScale = 0.6f;
});

constexpr std::pair<const char*, const char*> kPairs[] = {
    {VaradScenes::kPlainGame, VaradScenes::kPlainMenu},
    {VaradScenes::kBlueGame, VaradScenes::kBlueMenu},
    {VaradScenes::kGreenGame, VaradScenes::kGreenMenu},
};

std::string ActiveScene() {
    return UtilityTool::ScenesUtility::GetActiveScene();
}

}  // namespace

// Game to menu for (true, false), menu to game for (false, true). Equal flags match neither case
// and give the active scene, which is how restart reloads it; a scene outside the table also gives
// itself.
std::string OQVGameController::GetSceneName(bool isInGame, bool isToGame) {
    const std::string scene = ActiveScene();
    for (const auto& [game, menu] : kPairs) {
        if (isInGame && !isToGame && scene == game) return menu;
        if (!isInGame && isToGame && scene == menu) return game;
    }
    return scene;
}

std::optional<Engine::Color> OQVGameController::SecondColour(std::string_view sceneName) {
    if (sceneName == VaradScenes::kBlueGame) return ArcadeColors::Blue;
    if (sceneName == VaradScenes::kGreenGame) return ArcadeColors::Green;
    return std::nullopt;
}

void OQVGameController::PaintRenderer(Engine::MeshRenderer* renderer, Engine::Color second) {
    if (renderer) renderer->GetMaterial()->SetColor(ArcadePaint::DrawColor(ArcadeColors::Red, second));
}

// Accepts null, so the result of Place can be passed straight in. Only direct children are
// painted, and each draws its own colour, so the parts of one object can differ. A scene without a
// second colour keeps its materials.
void OQVGameController::ChangeAllChildColor(Engine::GameObject* go) {
    const std::string scene = ActiveScene();
    if (!go || scene.find("Ostrovane") != std::string::npos) return;
    const std::optional<Engine::Color> second = SecondColour(scene);
    if (!second) return;
    Engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        PaintRenderer(t->GetChild(i)->GetGameObject()->GetComponent<Engine::MeshRenderer>(), *second);
    }
}

// The level times the whole part of log2(level + 1). Level 1 gives 1 * 1 = 1, level 2 gives 2 * 1
// = 2 and level 3 gives 3 * 2 = 6; level 0 and below give 0.
int OQVGameController::PointsPerFrame(int level) {
    const auto next = static_cast<unsigned>(std::max(level, 0) + 1);
    return level * (std::bit_width(next) - 1);
}

float OQVGameController::DrawOpenDelay(float bound) {
    // Integer division: 1 at level 1 and 0 from level 2 on. A bound of 0.5 at level 1 is thus
    // drawn against 1, and a bound of 0.3 at level 2 against 0.
    const int quotient = current_level > 0 ? 1 / current_level : 1;
    return Engine::Random::Range(bound, static_cast<float>(quotient));
}

std::string OQVGameController::BestScoreKey() {
    return ActiveScene() + "bestScore";
}

std::string OQVGameController::LastScoreKey() {
    return ActiveScene() + "lastScore";
}

void OQVGameController::Awake() {
    if (Engine::GameObject* panel = gameOverPlane.Get()) panel->SetActive(false);
    ResetStatics();
    levelStartTime = 0.0f;
    startTime = 1.0f;
    stopTime = 0.0f;
    gameOverFlag = false;
}

void OQVGameController::Update() {
    if (gameOver) FillGameOverTexts();
    if (isStopGame) {
        // The time since the load runs on during a stop, so the stopped part is summed and taken
        // off below. After 4 stopped seconds a spawn due at 7 comes just after 11.
        stopTime += Engine::Time::DeltaTime();
        return;
    }
    const float t = Engine::Time::TimeSinceLevelLoad();
    if (startTime < t - stopTime && !gameOver) {
        SpawnTick();
        // Adding to the due time, instead of starting from now, keeps frame delays from piling up:
        // the first spawn is due at 1, the next at 7 with an interval of 6.
        startTime += cloneInterval;
    } else if (gameOver && !gameOverFlag) {
        // Set before the start, so the sequence runs once although gameOver stays true.
        gameOverFlag = true;
        StartCoroutine(GameOverSequence());
    }
    if (!gameOver) LevelCheck();
}

void OQVGameController::SpawnTick() {
    if (createDoor) SpawnDoor();
    if (createVisualLayer) StartCoroutine(VisualLayer());
    if (createLaser) StartCoroutine(Laser());
}

const Engine::GameObject* OQVGameController::PickTemplate(
    const std::vector<Engine::Handle<Engine::GameObject>>& templates) {
    if (templates.empty()) return nullptr;
    // The upper end is excluded, so the index is always inside the list. A dead template gives
    // null, like an empty list.
    return templates[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(templates.size())))].Get();
}

Engine::GameObject* OQVGameController::Place(const Engine::GameObject* original, Engine::Vector3 position,
                                             const Engine::Quaternion& rotation) {
    if (!original) return nullptr;
    startPoint = position;
    return Engine::Instantiate(*original, startPoint, rotation);
}

void OQVGameController::SpawnDoor() {
    const float r = Engine::Random::Value01();
    // Twin doors are the fallback for a draw of 0.75 or more, and for exactly 0. Right doors take
    // the draws below 0.4 and left doors those from 0.4 up to 0.75.
    const std::vector<Engine::Handle<Engine::GameObject>>* family = &TwinDoorArray;
    float x = 0.0f, farZ = 10.0f;
    if (r > 0.0f && r < 0.4f) {
        family = &doorArrayRight;
        x = 2.7f;
        farZ = 14.0f;
    } else if (r >= 0.4f && r < 0.75f) {
        family = &doorArrayLeft;
        x = -2.7f;
        farZ = 14.0f;
    }
    const Engine::GameObject* original = PickTemplate(*family);
    if (!original) return;
    const Engine::Vector3 at{x, 0.4f, Engine::Random::Range(8.0f, farZ)};
    ChangeAllChildColor(Place(original, at, Engine::Quaternion::identity));
}

Engine::Routine OQVGameController::VisualLayer() {
    // Cleared during the wait, so a spawn tick in that time does not start a second layer.
    createVisualLayer = false;
    const int a = Engine::Random::RangeInclusive(0, 4);
    // Two of the five draws, 0 and 1, take the short wait; the other three take the long one.
    co_await Engine::Seconds(a > 1 ? Engine::Random::Range(10.0f, 11.0f) : Engine::Random::Range(3.0f, 4.0f));
    createVisualLayer = true;
    ChangeAllChildColor(Place(PickTemplate(visualArrays), {0.0f, 0.4f, 16.0f}, GetTransform()->Rotation()));
}

Engine::Routine OQVGameController::Laser() {
    // Leaves before the flag is cleared, so a later tick can try again.
    if (Engine::Time::TimeSinceLevelLoad() < kLaserFromSeconds) co_return;
    createLaser = false;
    co_await Engine::Seconds(Engine::Random::Range(3.5f, 7.0f));
    // Set back before the template check, so an empty list does not block later ticks.
    createLaser = true;
    const Engine::GameObject* original = PickTemplate(laserArray);
    if (!original) co_return;
    const Engine::Vector3 at{0.0f, 0.4f, Engine::Random::Range(6.5f, 8.5f)};
    Engine::GameObject* laser = Place(original, at, Engine::Quaternion::identity);
    if (ActiveScene().find("RainNight") != std::string::npos) ChangeAllChildColor(laser);
}

void OQVGameController::LevelCheck() {
    // levelStartTime moves on by whole levelJump steps, so the thresholds stay evenly spaced
    // however late a frame comes.
    if (Engine::Time::TimeSinceLevelLoad() <= levelStartTime + levelJump || current_level >= kMaxLevel) return;
    ++current_level;
    ArcadeClip::Play(audioSource.Get(), levelAdvanceSfx);
    moveSpeed += 0.5f;
    // Level n spawns every 6 - 0.3 * (n - 1) seconds, so level 2 has 5.7. The value would reach 0
    // at level 21, so kMaxLevel must stay below that.
    cloneInterval -= 0.3f;
    levelStartTime += levelJump;
}

// Update calls this every frame after the end, so the best label, first filled before the score is
// saved, picks up the saved value in a later frame.
void OQVGameController::FillGameOverTexts() {
    if (isOpenGameEndPanel) return;
    if (Engine::Text* best = bestScoreText.Get()) {
        best->SetText(std::string(ArcadeBestScore::kBestLabel) +
                      UtilityTool::StringUtility::ToKMB(Engine::Prefs::GetInt(BestScoreKey(), 0)));
    }
    if (Engine::Text* score = newScoreText.Get()) {
        score->SetText(UtilityTool::StringUtility::ToKMB(OQVPlayerManager::playerScore));
    }
}

void OQVGameController::SaveScore() {
    const int score = OQVPlayerManager::playerScore;
    Engine::Prefs::SetInt(LastScoreKey(), score);
    ArcadeBestScore::Fixed(BestScoreKey()).Record(score);
    Engine::Prefs::Save();
}

Engine::Routine OQVGameController::GameOverSequence() {
    // Saved before the first wait, so leaving the scene during the movement does not lose the
    // score.
    SaveScore();
    Engine::Transform* craft = player.Alive() ? player->GetTransform() : nullptr;
    Engine::Vector3 from;
    if (craft) {
        from = craft->Position();
        from.y = kGameOverHeight;
        craft->SetPosition(from);
    }
    ArcadeClip::Play(audioSource.Get(), gameOverSfx);
    float t = 0.0f;
    while (true) {
        // Half the frame time makes the movement last two seconds.
        t += Engine::Time::DeltaTime() / 2.0f;
        const float c = std::clamp(t, 0.0f, 1.0f);
        // Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1.
        const float s = 3.0f * c * c - 2.0f * c * c * c;
        // Looked up again after each wait, because the craft may have been destroyed in between.
        craft = player.Alive() ? player->GetTransform() : nullptr;
        if (craft) {
            Engine::Vector3 p = craft->Position();
            // Blends from the starting z and not from the current one, so the path does not depend
            // on the frame rate.
            p.z = from.z * (1.0f - s) + kGameOverZ * s;
            craft->SetPosition(p);
        }
        // By now the clamped value is 1 and the craft has been put at kGameOverZ, so the test
        // reads its final place.
        if (t > 1.0f) {
            if (craft && craft->Position().z < kPanelBelowZ) {
                if (Engine::GameObject* panel = gameOverPlane.Get()) panel->SetActive(true);
            }
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void OQVGameController::ClickOnMenuButton() {
    UtilityTool::ScenesUtility::LoadScene(GetSceneName(true, false));
    isOpenGameEndPanel = false;
}

void OQVGameController::ClickOnRestartButton() {
    UtilityTool::ScenesUtility::LoadScene(GetSceneName(true, true));
    isOpenGameEndPanel = false;
}

}  // namespace Ostrovane
