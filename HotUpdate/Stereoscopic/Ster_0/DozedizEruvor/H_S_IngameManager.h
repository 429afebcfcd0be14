#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EnvironmentType.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameState.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LevelConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadParametersConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewType.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class ParticleSystem;
}  // namespace Engine

// One run of the highway game is one level: the row of the level table that holds the stored level sets the
// skater's speed, steering and lives and the number of road segments and what they carry; the segments are queued
// ahead of the skater, then the finish road. Completing the level stores the next one.
class H_S_IngameManager : public ComponentSingleton<H_S_IngameManager, Felmoor::DozedizEruvorRules::kSingleton> {
public:
    using State = Felmoor::RunnerState<H_S_IngameManager, H_S_IngameState>;
    static inline auto& IngameStateChanged = State::Changed;
    // The environment of the last row looked up in this process; the home and character scenes dress with it.
    static inline H_S_EnvironmentType EnvironmentType = H_S_EnvironmentType::FOREST;

    float reviveWaitTime = 5.0f;
    int initialRoadAmount = 15;
    Engine::Color vehicleBurnedColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<H_S_LevelConfiguration> listLevelConfiguration;
    // They share one root object, the confetti root.
    std::vector<Engine::Handle<Engine::ParticleSystem>> confettiEffects;

    Engine::Vector3 RoadSize;
    int CurrentLevel = 0;
    bool IsRevived = false;
    std::vector<H_S_RoadParametersConfiguration> listRoadParamsConfiguration;

    H_S_IngameState IngameState() const { return _state.Get(); }
    const Engine::Color& VehicleBurnedColor() const { return vehicleBurnedColor; }
    float ReviveWaitTime() const { return reviveWaitTime; }
    const H_S_LevelConfiguration* CurrentLevelConfigs() const { return _hasLevel ? &_currentLevelConfigs : nullptr; }

    // The row for `level`: the first whose range holds it; past the table's end the row reaching highest, before
    // its start the row beginning lowest (a replayed run can pass any fixed table). Null for an empty table.
    static const H_S_LevelConfiguration* FindLevelConfiguration(const std::vector<H_S_LevelConfiguration>& rows,
                                                                int level);

    void Start() override;

    void CreateNextRoad(bool isCreateVehicles);
    void PlayingGame();
    void Revive();
    void SetContinueGame();
    void GameOver();
    void HandlePlayerDied();
    void CompletedLevel();
    float GetMagnetModeActiveTime() const;
    float GetShieldModeActiveTime() const;
    void CRShowingViewWithDelay(H_S_ViewType viewType, float delay);

    Engine::GameObject* ConfettiRoot() const;

private:
    void Ended(H_S_IngameState state, float viewDelay, const std::shared_ptr<Engine::AudioClip>& clip);
    Engine::Routine CRShowView(H_S_ViewType viewType, float delay);
    Engine::Routine CRAfter(float delay, void (H_S_IngameManager::*then)());

    State _state{H_S_IngameState::Ingame_GameOver};
    H_S_LevelConfiguration _currentLevelConfigs;
    bool _hasLevel = false;
    Engine::Vector3 _nextRoadPosition;
    std::shared_ptr<Engine::AudioClip> _backgroundMusic;
    size_t _roadParamIndex = 0;
};
