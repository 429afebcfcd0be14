#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameState.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerParamsConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerState.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class Collider;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine
class H_S_VehicleController;

// The skater: rides toward +z, steered by one button (held: right, released: left). A vehicle, an obstacle or a
// barrier under its board costs a life, at most one a frame; it is thrown by physics, comes to rest and starts
// again where it was hit, blinking for 2 s, until the last life is gone. Magnet and shield are timed modes; the
// shield knocks vehicles away and protects against nothing else. Touching the finish line completes the level.
class H_S_PlayerController : public ComponentSingleton<H_S_PlayerController, Felmoor::DozedizEruvorRules::kSingleton> {
public:
    using State = Felmoor::RunnerState<H_S_PlayerController, H_S_PlayerState>;
    static inline auto& PlayerStateChanged = State::Changed;

    // The longest the skater waits for its rider to come to rest after a crash, from the start of that wait.
    static constexpr float kRestWaitLimit = 5.0f;

    Engine::Handle<Engine::MeshFilter> skaterMeshFilter, skateboardMeshFilter;
    Engine::Handle<Engine::MeshRenderer> skaterMeshRenderer, skateboardMeshRenderer, shieldMeshRenderer;
    Engine::Handle<Engine::Collider> skaterMeshCollider, skateboardMeshCollider;
    Engine::Handle<Engine::Rigidbody> skaterRigidbody, skateboardRigidbody;
    Engine::Handle<Engine::TrailRenderer> leftTrailRenderer, rightTrailRenderer;
    int barrierLayerMask = 0, vehicleLayerMask = 0, obstacleLayerMask = 0, finishLayerMask = 0;

    bool IsActiveMagnetMode = false;
    bool IsActiveShieldMode = false;

    H_S_PlayerState PlayerState() const { return _state.Get(); }
    int LifeAmount() const { return _lifeAmount; }
    int SavedZPos() const { return _savedZPos; }
    bool IsFlashing() const { return _isFlashing; }
    bool IsStopControl() const { return _isStopControl; }
    float MovementSpeed() const { return _movementSpeed; }
    Engine::Vector3 SteeringDirection() const { return _steeringDirection; }
    const H_S_PlayerParamsConfiguration& PlayerParams() const { return _playerParams; }

    // Whether a skater rides and `z` lies `distance` or more behind it: the recycling rule of what it passes.
    static bool IsBehindLivingSkater(float z, float distance);
    // The z of a hit to the nearest integer, halves to the even neighbour.
    static int RestartZ(float z);

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetupPlayerParams(const H_S_PlayerParamsConfiguration& playerParamsConfig);
    void ActiveMagnetMode();
    void ActiveShieldMode();
    void PlayerDied();
    void PlayerLiving();
    void PlayerCompletedLevel();

private:
    enum class Crash { Vehicle, BarrierOrObstacle };

    void Ride();
    // The hit tests of one frame, in order; true when one cost a life.
    bool TestHits();
    void TestFinish();
    void Hit(Crash crash);
    void PlaceForRestart(float y);
    void SetTrails(bool shown, float time);
    void SetRenderers(bool on);
    Engine::Routine CRIncreasingMovementSpeed();
    Engine::Routine CRCrashed(Crash crash);
    Engine::Routine CRWaitForPlayerGoingToSleep();
    Engine::Routine CRHandlingActionsAfterRevived();
    Engine::Routine CRFlashing();
    Engine::Routine CRCountingMode(bool magnet);
    Engine::Routine CRHandlingActionsReachedFinishLine();

    State _state{H_S_PlayerState::Player_Prepare};
    H_S_PlayerParamsConfiguration _playerParams;
    Engine::Handle<H_S_VehicleController> _detectedVehicle;
    Engine::Vector3 _savedStakerLocalPos, _savedStakeboardLocalPos;
    Engine::Vector3 _steeringDirection;
    float _movementSpeed = 0.0f;
    int _lifeAmount = 0;
    int _savedZPos = 0;
    bool _isStopControl = false;
    bool _isFlashing = false;
    int _listener = 0;
    // What the shield and finish tests found, kept so that they allocate nothing.
    std::vector<Engine::Collider*> _found;
};
