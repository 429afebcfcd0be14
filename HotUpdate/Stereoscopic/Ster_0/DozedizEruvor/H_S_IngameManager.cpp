/*
 * Runs one level from setup to result. Start picks the level's row, draws the random values for
 * the skater and each road, lays the first roads and begins play after a short wait.
 * CreateNextRoad uses up the prepared road records in order and then places the finish road.
 * Revive and SetContinueGame pause and resume the run, while GameOver, HandlePlayerDied and
 * CompletedLevel all end it through Ended. State changes come first and views follow through
 * delayed coroutines.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/ParticleSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_FinishRoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerParamsConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SavedKeys.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

namespace {
// The environment is static and outlives a scene, so it needs an explicit reset to its starting
// value.
const Engine::StaticResetEntry s_reset([] { H_S_IngameManager::EnvironmentType = H_S_EnvironmentType::FOREST; });

H_S_SoundManager* Sound() {
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    return hub ? hub->SoundManager() : nullptr;
}
}  // namespace

const H_S_LevelConfiguration* H_S_IngameManager::FindLevelConfiguration(const std::vector<H_S_LevelConfiguration>& rows,
                                                                        int level) {
    const H_S_LevelConfiguration* highest = nullptr;
    const H_S_LevelConfiguration* lowest = nullptr;
    for (const H_S_LevelConfiguration& row : rows) {
        // The upper end is excluded: a row from 1 to 10 holds levels 1 to 9, and level 10 belongs
        // to a row starting at 10.
        if (row.minLevel <= level && level < row.maxLevel) return &row;
        if (!highest || row.maxLevel > highest->maxLevel) highest = &row;
        if (!lowest || row.minLevel < lowest->minLevel) lowest = &row;
    }
    // With rows 1 to 10 and 10 to 20, level 0 gets the first and level 25 the second. A level in a
    // gap between rows also gets the row reaching highest.
    return lowest && level < lowest->minLevel ? lowest : highest;
}

// Uses the parent of the first effect, or the effect's own object when it has no parent. Null when
// the list is empty or its first handle is dead.
Engine::GameObject* H_S_IngameManager::ConfettiRoot() const {
    const Engine::ParticleSystem* first = confettiEffects.empty() ? nullptr : confettiEffects.front().Get();
    if (!first) return nullptr;
    const Engine::Transform* parent = first->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : first->GetGameObject();
}

void H_S_IngameManager::Start() {
    if (const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get(); hub && hub->CoinManager()) {
        hub->CoinManager()->SetCollectedCoins(0);
    }
    CRShowingViewWithDelay(H_S_ViewType::INGAME_VIEW, 0.0f);
    IsRevived = false;
    // The root's active flag also tells CreateNextRoad that the finish has been placed, so it must
    // be off before the first roads are laid.
    if (Engine::GameObject* root = ConfettiRoot()) root->SetActive(false);
    H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
    // The first road is placed at the skater's own position, and the later ones follow along +z.
    _nextRoadPosition = skater ? skater->GetTransform()->Position() : Engine::Vector3::zero;
    // Must be known before the loop below, which spaces the roads by this length.
    if (const H_S_PoolManager* pool = H_S_PoolManager::Instance.Get()) RoadSize = pool->GetRoadSize();
    CurrentLevel = Engine::Prefs::GetInt(H_S_SavedKeys::SAVED_LEVEL, 1);
    if (const H_S_LevelConfiguration* row = FindLevelConfiguration(listLevelConfiguration, CurrentLevel)) {
        // A copy, so the magnet and shield times can be read later without going back to the
        // table.
        _currentLevelConfigs = *row;
        _hasLevel = true;
        EnvironmentType = row->environmentType;
        _backgroundMusic = row->backgroundMusicClip;
        H_S_PlayerParamsConfiguration params;
        params.MovementSpeed = static_cast<float>(
            Engine::Random::RangeExclusive(row->minPlayerMovementSpeed, row->maxPlayerMovementSpeed));
        params.SteeringSpeed = Engine::Random::Range(row->minPlayerSteeringSpeed, row->maxPlayerSteeringSpeed);
        params.PlayerLifeAmount = row->playerLifeAmount;
        if (skater) skater->SetupPlayerParams(params);
        // The maximum is excluded: 20 and 30 give 20 to 29 roads.
        const int roads = Engine::Random::RangeExclusive(row->minRoadAmount, row->maxRoadAmount);
        listRoadParamsConfiguration.reserve(static_cast<size_t>(std::max(roads, 0)));
        for (int i = 0; i < roads; ++i) {
            H_S_RoadParametersConfiguration road;
            road.CoinItemFrequency = row->coinItemFrequency;
            // Coin amount and vehicle speed are drawn anew for each road, while the frequencies
            // are the same for the whole level.
            road.CoinAmount = Engine::Random::RangeExclusive(row->minCoinItemAmount, row->maxCoinItemAmount);
            road.MagnetItemFrequency = row->magnetItemFrequency;
            road.ShieldItemFrequency = row->shieldItemFrequency;
            road.VehicleFrequency = row->vehicleFrequency;
            road.VehicleMovementSpeed =
                Engine::Random::RangeExclusive(row->minVehicleMovingSpeed, row->maxVehicleMovingSpeed);
            road.ObstacleFrequency = row->obstacleFrequency;
            listRoadParamsConfiguration.push_back(road);
        }
    }
    // Roads 0, 1 and 2 get no vehicles, which leaves the skater a clear start.
    for (int i = 0; i < initialRoadAmount; ++i) CreateNextRoad(i > 2);
    StartCoroutine(CRAfter(0.15f, &H_S_IngameManager::PlayingGame));
}

void H_S_IngameManager::CreateNextRoad(bool isCreateVehicles) {
    H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    if (!pool) return;
    // All records are used up, or there were none because no row was found, so the finish road
    // comes next.
    if (_roadParamIndex >= listRoadParamsConfiguration.size()) {
        Engine::GameObject* root = ConfettiRoot();
        // An active root means the finish already stands, so further calls change nothing.
        if (root && root->ActiveSelf()) return;
        if (H_S_FinishRoadController* finish = pool->GetFinishRoadController()) {
            finish->GetTransform()->SetPosition(_nextRoadPosition);
            finish->GetGameObject()->SetActive(true);
            finish->OnSetup();
        }
        if (root) {
            root->SetActive(true);
            // Half a road back from the finish road's position, at the edge of the last segment:
            // with a length of 40 and a position of 400, the confetti stands at 380.
            root->GetTransform()->SetPosition(_nextRoadPosition - Engine::Vector3{0.0f, 0.0f, RoadSize.z / 2.0f});
        }
        return;
    }
    const H_S_RoadParametersConfiguration& record = listRoadParamsConfiguration[_roadParamIndex];
    H_S_RoadController* road = pool->GetRoadController();
    // Returns before the index moves on, so the next call tries the same record again.
    if (!road) return;
    road->GetTransform()->SetPosition(_nextRoadPosition);
    road->GetGameObject()->SetActive(true);
    road->CreateGrounds();
    road->OnSetup(record, isCreateVehicles);
    ++_roadParamIndex;
    // Taken from the road just placed, one length further on, so segments join end to end.
    _nextRoadPosition = road->GetTransform()->Position() + Engine::Vector3{0.0f, 0.0f, RoadSize.z};
}

void H_S_IngameManager::PlayingGame() {
    _state.Set(H_S_IngameState::Ingame_Playing);
    // After a revive the finish position is already set and the music was only paused, so the view
    // returns and the music resumes.
    if (IsRevived) {
        CRShowingViewWithDelay(H_S_ViewType::INGAME_VIEW, 0.0f);
        if (H_S_SoundManager* sound = Sound()) sound->ResumeMusic(0.5f);
        return;
    }
    const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
    if (auto* hud = views ? dynamic_cast<H_S_IngameViewController*>(views->IngameViewController()) : nullptr) {
        // The first road is centred on the start, hence the half length less. With 20 roads of
        // length 40 and a start at z 0, the last centre is 760 and the finish is at 780.
        hud->SetFinishZPosition(RoadSize.z * (static_cast<float>(listRoadParamsConfiguration.size()) - 0.5f));
    }
    if (H_S_SoundManager* sound = Sound()) sound->PlayMusic(_backgroundMusic, 0.5f);
}

void H_S_IngameManager::Revive() {
    _state.Set(H_S_IngameState::Ingame_Revive);
    CRShowingViewWithDelay(H_S_ViewType::REVIVE_VIEW, 1.0f);
    // Paused and not stopped, so that PlayingGame can resume it if the run continues.
    if (H_S_SoundManager* sound = Sound()) sound->PauseMusic(0.5f);
}

void H_S_IngameManager::SetContinueGame() {
    // Set before the delayed call, since PlayingGame reads it to choose between resuming and a
    // fresh start.
    IsRevived = true;
    StartCoroutine(CRAfter(0.05f, &H_S_IngameManager::PlayingGame));
}

// Common ending of a run. The state is set before the view is requested because the end view reads
// it to tell a win from a loss. A missing sound manager skips the audio but not the view.
void H_S_IngameManager::Ended(H_S_IngameState state, float viewDelay, const std::shared_ptr<Engine::AudioClip>& clip) {
    _state.Set(state);
    CRShowingViewWithDelay(H_S_ViewType::ENDGAME_VIEW, viewDelay);
    if (H_S_SoundManager* sound = Sound()) {
        sound->StopMusic(0.5f);
        sound->PlaySound(clip);
    }
}

void H_S_IngameManager::GameOver() {
    H_S_SoundManager* sound = Sound();
    Ended(H_S_IngameState::Ingame_GameOver, 0.25f, sound ? sound->LevelFailed() : nullptr);
}

// Differs from GameOver in the wait: the end view comes after a full second instead of a quarter.
void H_S_IngameManager::HandlePlayerDied() {
    H_S_SoundManager* sound = Sound();
    Ended(H_S_IngameState::Ingame_GameOver, 1.0f, sound ? sound->LevelFailed() : nullptr);
}

void H_S_IngameManager::CompletedLevel() {
    H_S_SoundManager* sound = Sound();
    Ended(H_S_IngameState::Ingame_CompleteLevel, 1.0f, sound ? sound->LevelCompleted() : nullptr);
    // Repeats what placing the finish road does, so the effects are under an active root even if
    // that step didn't happen.
    if (Engine::GameObject* root = ConfettiRoot()) root->SetActive(true);
    for (const auto& h : confettiEffects) {
        if (Engine::ParticleSystem* p = h.Get()) p->Play();
    }
    // CurrentLevel itself keeps the level just played; the stored number takes effect when the
    // next run starts.
    Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, CurrentLevel + 1);
}

// Reads the copied row; if no row was found, this is the default of the configuration struct.
float H_S_IngameManager::GetMagnetModeActiveTime() const {
    return static_cast<float>(_currentLevelConfigs.magnetModeActiveTime);
}

float H_S_IngameManager::GetShieldModeActiveTime() const {
    return static_cast<float>(_currentLevelConfigs.shieldModeActiveTime);
}

void H_S_IngameManager::CRShowingViewWithDelay(H_S_ViewType viewType, float delay) {
    StartCoroutine(CRShowView(viewType, delay));
}

Engine::Routine H_S_IngameManager::CRShowView(H_S_ViewType viewType, float delay) {
    co_await Engine::Seconds(delay);
    // Looked up after the wait, so a view manager that went away in the meantime is simply
    // skipped.
    if (H_S_ViewManager* views = H_S_ViewManager::Instance.Get()) views->OnShowView(viewType);
}

// Waits, then calls the given member function on this object. Start and SetContinueGame both use
// it to enter PlayingGame.
Engine::Routine H_S_IngameManager::CRAfter(float delay, void (H_S_IngameManager::*then)()) {
    co_await Engine::Seconds(delay);
    (this->*then)();
}
