/*
 * Runs one round of the arena. StartGame puts the player in and GameInit prepares the score, spawn
 * lists, power-ups and level; until then isGameOver, which starts true, keeps Update from input
 * and spawning. From then on Update steers the player, spawns on two timers and lets scoreCount
 * trail the real score for the label and the bar. Power-ups call operations on this object by
 * name, and the player effects among them are passed on by name to the player object.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZOperations.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BrimsettGame {
namespace {

// A dead handle is ignored, and SetActive is called only when the state really changes.
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

void ShowIcon(const Engine::Handle<Engine::Image>& icon, bool shown) {
    if (Engine::Image* image = icon.Get()) Show(Engine::Handle<Engine::GameObject>(image->GetGameObject()), shown);
}

}  // namespace

void BQZGameController::Start() {
    // LoadScene sets this flag before it loads, so a reload for play starts the round here, while
    // one for the main panel waits for StartGame to be called.
    if (!GameStatic::IsGameMain) StartGame();
}

void BQZGameController::StartGame() {
    Show(PanelMain, false);
    Show(PanelGame, true);
    const Engine::Transform* start = startPosition.Get();
    // playerObject names the template up to here and the live copy afterwards, so Player and the
    // target hand-over act on the copy. Without a startPosition the copy appears where the
    // template stands.
    if (const Engine::GameObject* original = playerObject.Get()) {
        const Engine::Transform* at = start ? start : original->GetTransform();
        Engine::GameObject* player = Engine::Instantiate(*original, at->Position(), at->Rotation());
        player->SetActive(true);
        playerObject = Engine::Handle<Engine::GameObject>(player);
    }
    const Engine::GameObject* player = playerObject.Get();
    // Update hands over a target only once startDelay has run out, so the player gets its first
    // one here: its own starting spot, which gives it nowhere to walk.
    targetPosition = start ? start->Position() : player ? player->GetTransform()->Position() : targetPosition;
    if (BQZPlayer* p = Player()) p->targetPosition = targetPosition;
    GameInit();
}

void BQZGameController::GameInit() {
    isGameOver = false;
    // _shownScore starts at -1, so this writes the label even for a score of 0.
    UpdateScore();
    Weigh(items, itemsList);
    Weigh(enemies, enemyList);
    // The configured duration moves to durationMax, and duration becomes the time left, with 0
    // meaning inactive. This must run once per set of power-ups, as a second pass would take the
    // time left for the maximum.
    for (BQZPowerup& powerup : powerups) {
        powerup.durationMax = powerup.duration;
        powerup.duration = 0.0f;
        ShowIcon(powerup.icon, false);
    }
    UpdateLevel();
}

// Repeats each object spawnChance times, so an even draw from the list is a weighted one: chances
// of 3 and 1 give four entries and odds of 75% and 25%. A chance of 0 or less leaves the object
// out.
void BQZGameController::Weigh(const std::vector<BQZSpawn>& table,
                              std::vector<Engine::Handle<Engine::GameObject>>& list) {
    list.clear();
    for (const BQZSpawn& spawn : table) {
        for (int i = 0; i < spawn.spawnChance; ++i) list.push_back(spawn.spawnObject);
    }
}

// Null when the player object is gone or inactive, so callers must check the result.
BQZPlayer* BQZGameController::Player() const {
    const Engine::GameObject* player = playerObject.Get();
    return player && player->ActiveInHierarchy() ? player->GetComponent<BQZPlayer>() : nullptr;
}

void BQZGameController::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (score > scoreCount) {
        // Closes part of the gap per frame: at a dt of 0.02 the share is 0.2, so a gap of 100
        // shrinks to 80. The clamp keeps a frame longer than 0.1 seconds from overshooting the
        // score.
        scoreCount += (score - scoreCount) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
        UpdateScore();
    }
    // The score count above goes on during the start delay and after the game is over; input and
    // spawning below do not.
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    if (isGameOver) return;
    ReadInput();
    // The limits are ordered left, far, right, near, so z has its lower bound at index 3 and its
    // upper one at index 1. With the defaults a touch at x 9, z -5 becomes x 6, z -2.
    targetPosition.x = std::max(targetPosition.x, gameAreaLimits[0]);
    targetPosition.z = std::max(targetPosition.z, gameAreaLimits[3]);
    targetPosition.x = std::min(targetPosition.x, gameAreaLimits[2]);
    targetPosition.z = std::min(targetPosition.z, gameAreaLimits[1]);
    if (BQZPlayer* player = Player()) player->targetPosition = targetPosition;

    // The count starts at 0, so the first item comes as soon as the start delay is over.
    if (itemDelayCount > 0.0f) {
        itemDelayCount -= dt;
    } else {
        itemDelayCount = itemDelay;
        Spawn(itemsList);
    }
    if (enemyCount < enemyLimit) {
        if (enemyDelayCount > 0.0f) {
            enemyDelayCount -= dt;
        } else {
            enemyDelayCount = enemyDelay;
            // The enemy draws its wander targets from its own limits, so it is sent the arena's to
            // keep both areas the same.
            if (Engine::GameObject* enemy = Spawn(enemyList)) {
                BQZOperations::Send(enemy, "SetGameAreaLimits", BQZArgument::Limits(gameAreaLimits));
            }
            ++enemyCount;
        }
    }
}

void BQZGameController::ReadInput() {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    // The last device used wins. The keys are checked second, so they take over when both are
    // active in one frame.
    if (pointer.delta.x != 0.0f || pointer.delta.y != 0.0f || pointer.down || Engine::Input::TouchCount() > 0) {
        usingMouse = true;
    }
    const float horizontal = Engine::Input::GetAxisRaw("Horizontal");
    const float vertical = Engine::Input::GetAxisRaw("Vertical");
    if (horizontal != 0.0f || vertical != 0.0f) usingMouse = false;
    if (!usingMouse) {
        const BQZPlayer* player = Player();
        if (!player || isPaused) return;
        // Steps are measured from the player, not from the old target, so a held key keeps the
        // target just ahead instead of running away from it: at x 1.0 the right key gives 1.2. Two
        // keys together set both axes.
        const Engine::Vector3 at = player->GetTransform()->Position();
        if (horizontal > 0.0f) targetPosition.x = at.x + kKeyStep;
        if (horizontal < 0.0f) targetPosition.x = at.x - kKeyStep;
        if (vertical > 0.0f) targetPosition.z = at.z + kKeyStep;
        if (vertical < 0.0f) targetPosition.z = at.z - kKeyStep;
        return;
    }
    if (!pointer.held) return;
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // A press on the interface must not also send the player walking.
    if (events && events->IsPointerOverGameObject()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    // The ground is the plane y = 0; a ray that does not meet it in front of the camera leaves the target.
    const Engine::Ray ray = camera->ScreenPointToRay({pointer.position.x, pointer.position.y, 0.0f});
    if (ray.direction.y == 0.0f) return;
    // Solves origin.y + distance * direction.y = 0: from a height of 10 with a direction.y of -0.5
    // the distance is 20. The check above keeps a level ray from dividing by zero.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance > 0.0f) targetPosition = ray.GetPoint(distance);
}

Engine::GameObject* BQZGameController::Spawn(const std::vector<Engine::Handle<Engine::GameObject>>& list) {
    if (list.empty()) return nullptr;
    // The upper bound is excluded, so the index stays below the size. The same object may be drawn
    // again and again, as the list is not used up.
    const Engine::GameObject* original =
        list[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(list.size())))].Get();
    if (!original) return nullptr;
    const Engine::Vector3 at{Engine::Random::Range(gameAreaLimits[0], gameAreaLimits[2]), 0.0f,
                             Engine::Random::Range(gameAreaLimits[1], gameAreaLimits[3])};
    Engine::GameObject* copy = Engine::Instantiate(*original, at, original->GetTransform()->Rotation());
    copy->SetActive(true);
    return copy;
}

void BQZGameController::UpdateScore() {
    // The trailing count creeps up on the score in ever smaller steps, so it is rounded up: 99.2
    // already shows as 100.
    const int shown = static_cast<int>(std::ceil(scoreCount));
    if (shown != _shownScore) {
        _shownScore = shown;
        Write(scoreText, std::to_string(shown));
    }
    // The real score decides the level, not the trailing one. One call raises it by one level at
    // most; after a large gain, the calls Update makes while the count catches up can raise it
    // further. The last level has no next one.
    if (!levels.empty() && score >= static_cast<float>(levels[static_cast<size_t>(currentLevel)].scoreToNextLevel) &&
        currentLevel < static_cast<int>(levels.size()) - 1) {
        ++currentLevel;
        // The new level's first enemy waits a full delay.
        enemyDelayCount = enemyDelay;
        UpdateLevel();
        LevelUpEffect();
    }
    Engine::Image* progress = progressCanvas.Get();
    if (!progress || levels.empty()) return;
    const auto goal = [this](int level) {
        return static_cast<float>(levels[static_cast<size_t>(level)].scoreToNextLevel);
    };
    // The bar covers only the current level's span: with goals of 100 and 300, a count of 150 on
    // the second level gives (150 - 100) / (300 - 100) = 0.25. The first level measures from 0.
    // Goals must rise from level to level, or the divisor is zero.
    const float fill = currentLevel == 0
                           ? scoreCount / goal(0)
                           : (scoreCount - goal(currentLevel - 1)) / (goal(currentLevel) - goal(currentLevel - 1));
    progress->SetFillAmount(fill);
}

// Shows the level, counted from 1, on the bar's child named "Text" and takes over that level's
// enemy limit. With no levels the limit stays as it was set.
void BQZGameController::UpdateLevel() {
    if (const Engine::Image* progress = progressCanvas.Get()) {
        if (const Engine::Transform* label = progress->GetTransform()->Find("Text")) {
            if (auto* text = label->GetGameObject()->GetComponent<Engine::Text>()) {
                text->SetText(std::to_string(currentLevel + 1));
            }
        }
    }
    if (!levels.empty()) enemyLimit = levels[static_cast<size_t>(currentLevel)].enemyLimit;
}

void BQZGameController::LevelUpEffect() {
    Write(TextGameLevl, UtilityTool::StringUtility::Format(kLevelLabel, currentLevel + 1));
    if (Engine::AudioSource* source = soundSource.Get(); source && soundLevelUp) source->PlayOneShot(soundLevelUp);
}

// The multiplier applies as points come in, so changing it later leaves earned points alone: 10
// points at a multiplier of 2 add 20.
void BQZGameController::ChangeScore(int changeValue) {
    score += scoreMultiplier * static_cast<float>(changeValue);
    UpdateScore();
}

void BQZGameController::SetScoreMultiplier(int setValue) {
    scoreMultiplier = static_cast<float>(setValue);
}

// Dropped without effect when there is no active player. With withValue false the argument is of
// kind None and the value is ignored, as the toggles need.
void BQZGameController::SendToPlayer(const char* name, float value, bool withValue) {
    if (BQZPlayer* player = Player()) {
        BQZOperations::Send(player->GetGameObject(), name, withValue ? BQZArgument::Number(value) : BQZArgument{});
    }
}

void BQZGameController::SetSpeedMultiplier(float setValue) {
    SendToPlayer("SetSpeedMultiplier", setValue, true);
}

void BQZGameController::RescalePlayer(float setValue) {
    SendToPlayer("Rescale", setValue, true);
}

void BQZGameController::ToggleImmortal() {
    SendToPlayer("ToggleImmortal", 0.0f, false);
}

void BQZGameController::ToggleKiller() {
    SendToPlayer("ToggleKiller", 0.0f, false);
}

// Bundles three player effects into one operation, because a power-up has room for just one start
// function and one number.
void BQZGameController::SetGiant(float setValue) {
    RescalePlayer(setValue);
    ToggleImmortal();
    ToggleKiller();
}

// On the last level the number stays, but the enemy delay still restarts and the label and sound
// still play.
void BQZGameController::LevelUp() {
    if (currentLevel < static_cast<int>(levels.size()) - 1) ++currentLevel;
    enemyDelayCount = enemyDelay;
    UpdateLevel();
    LevelUpEffect();
}

void BQZGameController::ActivatePowerup(int powerupIndex) {
    if (powerupIndex < 0 || powerupIndex >= static_cast<int>(powerups.size())) return;
    BQZPowerup& powerup = powerups[static_cast<size_t>(powerupIndex)];
    // A running power-up is only refilled. A second routine would count the same duration down at
    // double speed and call the end function twice.
    if (powerup.duration > 0.0f) {
        powerup.duration = powerup.durationMax;
        return;
    }
    StartCoroutine(PowerupRoutine(powerupIndex));
}

Engine::Routine BQZGameController::PowerupRoutine(int index) {
    {
        BQZPowerup& powerup = powerups[static_cast<size_t>(index)];
        ShowIcon(powerup.icon, true);
        if (!powerup.startFunction.empty()) {
            BQZOperations::Send(GetGameObject(), powerup.startFunction, BQZArgument::Number(powerup.startParamater));
        }
        // This is set after the start function and lets the loop below run. With a durationMax of
        // 0 the loop is skipped and the end function follows at once.
        powerup.duration = powerup.durationMax;
    }
    while (powerups[static_cast<size_t>(index)].duration > 0.0f) {
        co_await Engine::NextFrame();
        // Looked up anew after each wait, since a reference kept across it would dangle if the
        // vector had been reallocated meanwhile.
        BQZPowerup& powerup = powerups[static_cast<size_t>(index)];
        powerup.duration -= Engine::Time::DeltaTime();
        if (Engine::Image* icon = powerup.icon.Get()) {
            // The icon drains with the time left: 2 of 8 seconds give 0.25.
            icon->SetFillAmount(powerup.durationMax > 0.0f ? powerup.duration / powerup.durationMax : 0.0f);
        }
    }
    BQZPowerup& powerup = powerups[static_cast<size_t>(index)];
    if (!powerup.endFunction.empty()) {
        BQZOperations::Send(GetGameObject(), powerup.endFunction, BQZArgument::Number(powerup.endParamater));
    }
    ShowIcon(powerup.icon, false);
}

void BQZGameController::GameOver() {
    isGameOver = true;
    Show(PanelOver, true);
    const int points = static_cast<int>(score);
    OtherTool::SendScoresMessage(Engine::Format::Shortest(score));
    Write(TextOverScore, UtilityTool::StringUtility::Format("{0}", score));
    // The record is kept as a whole number, the fraction dropped, so 12.5 is stored as 12. It is
    // saved before the next line reads it back, so a new best shows at once.
    if (score > static_cast<float>(Engine::Prefs::GetInt(kHistoryKey, 0))) Engine::Prefs::SetInt(kHistoryKey, points);
    Write(TextOverHistory, UtilityTool::StringUtility::Format(kHistoryLabel, Engine::Prefs::GetInt(kHistoryKey, 0)));
}

void BQZGameController::Pause() {
    isPaused = true;
    Engine::Time::SetTimeScale(0.0f);
    Show(PanelSet, true);
    Show(PanelGame, false);
}

void BQZGameController::Unpause() {
    isPaused = false;
    Engine::Time::SetTimeScale(1.0f);
    Show(PanelSet, false);
    Show(PanelGame, true);
}

void BQZGameController::Restart() {
    // From the pause panel time stands still: the reloaded arena must not start frozen.
    Engine::Time::SetTimeScale(1.0f);
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void BQZGameController::LoadScene(bool mian) {
    Engine::Time::SetTimeScale(1.0f);
    // The flag is static and outlives the scene change, so the next controller's Start can read
    // it.
    GameStatic::IsGameMain = mian;
    UtilityTool::ScenesUtility::LoadScene(BrimsettScenes::kGame);
}

void BQZGameController::Toggle_Music(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

}  // namespace BrimsettGame
