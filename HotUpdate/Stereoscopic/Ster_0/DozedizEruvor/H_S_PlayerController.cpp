/*
 * Drives the skater through a run. The manager's state event starts the ride or the glide past the
 * finish, and Update then steers, moves and tests for hits while control is on. A hit takes a
 * life, stops control and hands over to a chain of routines: throw the bodies, wait for them to
 * rest, then either report the death or restart at the saved z with a speed ramp and a flash.
 * _isStopControl, _isFlashing and the two mode flags are shared by Update and the routines and
 * decide which hits count.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

#include <algorithm>
#include <cmath>

namespace {
using Engine::Vector3;

// Null when there is no view manager or its in-game view is of another type, so callers test the
// result.
H_S_IngameViewController* Hud() {
    const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
    return views ? dynamic_cast<H_S_IngameViewController*>(views->IngameViewController()) : nullptr;
}

void Shake() {
    if (H_S_CameraController* camera = H_S_CameraController::Instance.Get()) camera->Shake();
}

// Moves `from` toward `to` by the fraction f of the difference.
Vector3 Toward(Vector3 from, Vector3 to, float f) {
    return from + (to - from) * f;
}

// Faces (0, 0, 1) + steering and moves along the facing by `distance`.
void Advance(Engine::Transform* t, Vector3 steering, float distance) {
    // The distance is measured along the facing, so steering slows the way forward: steering x 1
    // turns the skater 45 degrees and leaves about 0.71 of the distance for z.
    const Vector3 facing = Vector3{0.0f, 0.0f, 1.0f} + steering;
    if (facing.Magnitude() <= 1e-5f) return;
    const Vector3 dir = facing.Normalized();
    t->SetPositionAndRotation(t->Position() + dir * distance, Engine::Quaternion::LookRotation(dir));
}

void Rest(Engine::Rigidbody* body) {
    if (!body) return;
    // The velocities are cleared while the body is still dynamic, then it is made kinematic; a
    // body already kinematic skips the clearing.
    if (!body->IsKinematic()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    body->SetIsKinematic(true);
}

void Throw(Engine::Rigidbody* body, const Engine::MeshRenderer* renderer, Vector3 impulse) {
    if (!body) return;
    // A kinematic body does not respond to forces, so this has to come before the impulse.
    body->SetIsKinematic(false);
    const Vector3 at = renderer ? renderer->WorldBounds().center : body->GetTransform()->Position();
    body->AddForceAtPosition(impulse, at, Engine::ForceMode::Impulse);
}
}  // namespace

// Items and obstacles use this to retire themselves. It is false without a skater and in any state
// but living, so nothing is retired after a death or the finish.
bool H_S_PlayerController::IsBehindLivingSkater(float z, float distance) {
    const H_S_PlayerController* skater = Instance.Get();
    return skater && skater->PlayerState() == H_S_PlayerState::Player_Living &&
           z <= skater->GetTransform()->Position().z - distance;
}

// Halves go to the even number under the default rounding mode: 12.5 gives 12 and 13.5 gives 14.
int H_S_PlayerController::RestartZ(float z) {
    return static_cast<int>(std::nearbyint(z));
}

void H_S_PlayerController::OnCloned(const Engine::CloneMap& map) {
    skaterMeshFilter = map.Remap(skaterMeshFilter);
    skateboardMeshFilter = map.Remap(skateboardMeshFilter);
    skaterMeshRenderer = map.Remap(skaterMeshRenderer);
    skateboardMeshRenderer = map.Remap(skateboardMeshRenderer);
    shieldMeshRenderer = map.Remap(shieldMeshRenderer);
    skaterMeshCollider = map.Remap(skaterMeshCollider);
    skateboardMeshCollider = map.Remap(skateboardMeshCollider);
    skaterRigidbody = map.Remap(skaterRigidbody);
    skateboardRigidbody = map.Remap(skateboardRigidbody);
    leftTrailRenderer = map.Remap(leftTrailRenderer);
    rightTrailRenderer = map.Remap(rightTrailRenderer);
}

void H_S_PlayerController::OnEnable() {
    // The callback holds a handle instead of this, so a call after the skater is gone finds null
    // and does nothing.
    Engine::Handle<H_S_PlayerController> self(this);
    _listener = H_S_IngameManager::IngameStateChanged.Add([self](H_S_IngameState state) {
        H_S_PlayerController* skater = self.Get();
        if (!skater) return;
        if (state == H_S_IngameState::Ingame_Playing) skater->PlayerLiving();
        if (state == H_S_IngameState::Ingame_CompleteLevel) skater->PlayerCompletedLevel();
    });
}

void H_S_PlayerController::OnDisable() {
    // An id of 0 means not registered, so disabling twice removes nothing twice.
    if (_listener != 0) H_S_IngameManager::IngameStateChanged.Remove(_listener);
    _listener = 0;
}

void H_S_PlayerController::Start() {
    _state.Set(H_S_PlayerState::Player_Prepare);
    H_S_CharacterInforController::DressAsSelected(skaterMeshFilter.Get(), skaterMeshRenderer.Get(),
                                                  skateboardMeshFilter.Get(), skateboardMeshRenderer.Get());
    SetTrails(false, 0.0f);
    if (auto* bubble = shieldMeshRenderer.Get()) bubble->GetGameObject()->SetActive(false);
    IsActiveMagnetMode = IsActiveShieldMode = false;
    Rest(skaterRigidbody.Get());
    Rest(skateboardRigidbody.Get());
    _steeringDirection = Vector3::zero;
    // PlaceForRestart puts the meshes back to these local positions, so they are taken here,
    // before any crash can throw them.
    if (auto* r = skaterMeshRenderer.Get()) _savedStakerLocalPos = r->GetTransform()->LocalPosition();
    if (auto* r = skateboardMeshRenderer.Get()) _savedStakeboardLocalPos = r->GetTransform()->LocalPosition();
    // Control stays off until PlayerLiving turns it on.
    _isStopControl = true;
    _isFlashing = false;
}

// Has to run before the run starts playing, because PlayerLiving draws its hearts from
// _lifeAmount.
void H_S_PlayerController::SetupPlayerParams(const H_S_PlayerParamsConfiguration& playerParamsConfig) {
    _playerParams = playerParamsConfig;
    // A run needs a life to lose: the row's count is taken as at least 1, and the run ends at 0.
    _playerParams.PlayerLifeAmount = std::max(1, _playerParams.PlayerLifeAmount);
    _lifeAmount = _playerParams.PlayerLifeAmount;
}

void H_S_PlayerController::PlayerLiving() {
    _state.Set(H_S_PlayerState::Player_Living);
    const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
    // A revived run leaves the placing, the lives and the return of control to its routine; a
    // fresh run gets them at once from where it stands.
    if (game && game->IsRevived) {
        StartCoroutine(CRHandlingActionsAfterRevived());
        return;
    }
    _isStopControl = false;
    SetTrails(true, -1.0f);
    if (H_S_IngameViewController* hud = Hud()) hud->CreateHeartItems(_lifeAmount);
    StartCoroutine(CRIncreasingMovementSpeed());
}

// The completed state ends the riding in Update, so the routine alone moves the skater from here
// on.
void H_S_PlayerController::PlayerCompletedLevel() {
    _state.Set(H_S_PlayerState::Player_CompletedLevel);
    StartCoroutine(CRHandlingActionsReachedFinishLine());
    _isStopControl = true;
}

// Leaving the living state also ends a running magnet or shield countdown at its next frame.
void H_S_PlayerController::PlayerDied() {
    _state.Set(H_S_PlayerState::Player_Died);
    Shake();
}

void H_S_PlayerController::Update() {
    if (PlayerState() != H_S_PlayerState::Player_Living || _isStopControl) return;
    // The move comes first, so both tests use this frame's position.
    Ride();
    TestHits();
    TestFinish();
}

void H_S_PlayerController::Ride() {
    // There is no neutral input: holding the button pulls toward +x and releasing it pulls toward
    // -x.
    const Vector3 target{Engine::Input::GetMouseButton(0) ? 1.0f : -1.0f, 0.0f, 0.0f};
    // A steering speed of 0.5 and a frame of 0.02 s close 1% of the gap to the target. The clamp
    // keeps a long frame from overshooting it.
    const float f = Engine::Mathf::Clamp01(_playerParams.SteeringSpeed * Engine::Time::DeltaTime());
    _steeringDirection = Toward(_steeringDirection, target, f);
    Advance(GetTransform(), _steeringDirection, _movementSpeed * Engine::Time::DeltaTime());
}

// Deals with the shield's contact first, then tests the skateboard's box for a crash. Returns true
// if a life was lost.
bool H_S_PlayerController::TestHits() {
    const Engine::MeshRenderer* board = skateboardMeshRenderer.Get();
    if (!board) return false;
    const Engine::Bounds box = board->WorldBounds();
    if (IsActiveShieldMode) {
        if (const Engine::MeshRenderer* bubble = shieldMeshRenderer.Get()) {
            // The sphere's radius is half the bubble's width, and only the first collider found is
            // used.
            if (Engine::Physics::OverlapSphereNonAlloc(bubble->GetTransform()->Position(),
                                                       bubble->WorldBounds().extents.x, _found, vehicleLayerMask) > 0) {
                H_S_VehicleController* vehicle = _found.front()->GetGameObject()->GetComponent<H_S_VehicleController>();
                if (!vehicle) {
                    Engine::Log::Error("H_S_PC: a collider on the vehicle layer has no vehicle");
                } else if (vehicle != _detectedVehicle.Get()) {
                    _detectedVehicle = Engine::Handle<H_S_VehicleController>(vehicle);
                    vehicle->HandleCollideWithPlayer();
                }
            }
        }
    }
    auto touches = [&box](int mask) {
        return Engine::Physics::CheckBox(box.center, box.extents, Engine::Quaternion::identity, mask);
    };
    // The shield holds off vehicles only, and flashing holds off vehicles and obstacles; barriers
    // always count. The else chain takes at most one life per frame.
    if (!IsActiveShieldMode && !_isFlashing && touches(vehicleLayerMask)) {
        Hit(Crash::Vehicle);
    } else if (!_isFlashing && touches(obstacleLayerMask)) {
        Hit(Crash::BarrierOrObstacle);
    } else if (touches(barrierLayerMask)) {
        Hit(Crash::BarrierOrObstacle);
    } else {
        return false;
    }
    return true;
}

void H_S_PlayerController::TestFinish() {
    const Engine::MeshRenderer* board = skateboardMeshRenderer.Get();
    if (!board) return;
    const Engine::Bounds box = board->WorldBounds();
    Engine::Physics::OverlapBoxNonAlloc(box.center, box.extents, _found, Engine::Quaternion::identity, finishLayerMask);
    for (Engine::Collider* c : _found) {
        // Being on the finish layer is not enough; the object's name has to match too.
        if (c->GetGameObject()->Name() != "Finish_Line") continue;
        if (H_S_IngameManager* game = H_S_IngameManager::Instance.Get()) game->CompletedLevel();
    }
}

// The state stays living through a crash. Control is stopped at once, so the next Update can't
// take a second life for the same contact, and the lowered count is read later, when the bodies
// have come to rest.
void H_S_PlayerController::Hit(Crash crash) {
    --_lifeAmount;
    _isStopControl = true;
    _savedZPos = RestartZ(GetTransform()->Position().z);
    if (const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get(); hub && hub->SoundManager()) {
        hub->SoundManager()->PlaySound(hub->SoundManager()->PlayerCrashed());
    }
    if (H_S_IngameViewController* hud = Hud()) hud->ReduceHeartItem();
    if (H_S_EffectManager* effects = H_S_EffectManager::Instance.Get()) {
        effects->CreateReduceLifeEffect(GetTransform()->Position() + Vector3{0.0f, 2.0f, 0.0f});
    }
    StartCoroutine(CRCrashed(crash));
}

Engine::Routine H_S_PlayerController::CRCrashed(Crash crash) {
    // Waits for a fixed step, so the impulses are applied in time with the physics.
    co_await Engine::NextFixedStep();
    Shake();
    const Vector3 facing = GetTransform()->Forward();
    Vector3 d;
    float rider = 0.0f, board = 0.0f;
    if (crash == Crash::Vehicle) {
        // With the colliders off, the thrown bodies pass through the vehicle;
        // CRWaitForPlayerGoingToSleep turns them on again after a second.
        if (auto* c = skaterMeshCollider.Get()) c->SetEnabled(false);
        if (auto* c = skateboardMeshCollider.Get()) c->SetEnabled(false);
        // Up and backward: facing +z gives about (0, 0.89, -0.45), so the rider's 15 becomes 13.4
        // up and 6.7 back.
        d = (Vector3{0.0f, 2.0f, 0.0f} - facing).Normalized();
        rider = 15.0f, board = 10.0f;
    } else {
        // Up and forward in equal parts: the rider's 18 becomes about 12.7 each way.
        d = (facing + Vector3{0.0f, 1.0f, 0.0f}).Normalized();
        rider = 18.0f, board = 15.0f;
    }
    Throw(skaterRigidbody.Get(), skaterMeshRenderer.Get(), d * rider);
    Throw(skateboardRigidbody.Get(), skateboardMeshRenderer.Get(), d * board);
    StartCoroutine(CRWaitForPlayerGoingToSleep());
}

// Decides what follows a crash: the run's end when no life is left, otherwise a restart at the
// saved z.
Engine::Routine H_S_PlayerController::CRWaitForPlayerGoingToSleep() {
    SetTrails(true, 1.0f);
    co_await Engine::Seconds(1.0);
    if (auto* c = skaterMeshCollider.Get()) c->SetEnabled(true);
    if (auto* c = skateboardMeshCollider.Get()) c->SetEnabled(true);
    // A rider that never settles (a slope, a slow roll) would hold the run for good: the wait is capped.
    float waited = 0.0f;
    for (;;) {
        const Engine::Rigidbody* body = skaterRigidbody.Get();
        if (!body || body->IsSleeping() || waited >= kRestWaitLimit) break;
        co_await Engine::NextFrame();
        waited += Engine::Time::DeltaTime();
    }
    SetTrails(false, -1.0f);
    if (_lifeAmount <= 0) {
        if (H_S_IngameManager* game = H_S_IngameManager::Instance.Get()) game->HandlePlayerDied();
        // No restart here; the skater stays where it fell with control off, and a revive places it
        // again.
        co_return;
    }
    PlaceForRestart(1.0f);
    SetTrails(true, -1.0f);
    StartCoroutine(CRIncreasingMovementSpeed());
    StartCoroutine(CRFlashing());
    // CRFlashing stops as soon as it sees control stopped, and its first look comes a frame later,
    // so control has to be back on by then.
    _isStopControl = false;
    _isFlashing = true;
}

// The state is already living, but control, stopped by the last hit, stays off during the half
// second, so Update neither moves the skater nor tests for hits.
Engine::Routine H_S_PlayerController::CRHandlingActionsAfterRevived() {
    PlaceForRestart(0.0f);
    SetTrails(true, -1.0f);
    co_await Engine::Seconds(0.5);
    // A revive restores the full count of lives, not just one.
    _lifeAmount = _playerParams.PlayerLifeAmount;
    if (H_S_IngameViewController* hud = Hud()) hud->CreateHeartItems(_lifeAmount);
    StartCoroutine(CRIncreasingMovementSpeed());
    StartCoroutine(CRFlashing());
    _isStopControl = false;
}

// Puts the skater at x 0, facing +z, at the z saved by the last hit. The bodies are brought to
// rest before the meshes are set back, so no leftover velocity carries them off again.
void H_S_PlayerController::PlaceForRestart(float y) {
    GetTransform()->SetPositionAndRotation({0.0f, y, static_cast<float>(_savedZPos)}, Engine::Quaternion::identity);
    _steeringDirection = Vector3::zero;
    Rest(skaterRigidbody.Get());
    Rest(skateboardRigidbody.Get());
    if (auto* r = skaterMeshRenderer.Get()) {
        r->GetTransform()->SetLocalPosition(_savedStakerLocalPos);
        r->GetTransform()->SetLocalRotation(Engine::Quaternion::identity);
    }
    if (auto* r = skateboardMeshRenderer.Get()) {
        r->GetTransform()->SetLocalPosition(_savedStakeboardLocalPos);
        r->GetTransform()->SetLocalRotation(Engine::Quaternion::identity);
    }
}

void H_S_PlayerController::SetTrails(bool shown, float time) {
    for (Engine::TrailRenderer* trail : {leftTrailRenderer.Get(), rightTrailRenderer.Get()}) {
        if (!trail) continue;
        // A negative time leaves the trail's duration as it is.
        if (time >= 0.0f) trail->Time = time;
        trail->SetEnabled(shown);
    }
}

void H_S_PlayerController::SetRenderers(bool on) {
    if (auto* r = skaterMeshRenderer.Get()) r->SetEnabled(on);
    if (auto* r = skateboardMeshRenderer.Get()) r->SetEnabled(on);
}

// Raises the speed evenly from 0 to full over two seconds: at 0.5 s a movement speed of 30 gives
// 7.5.
Engine::Routine H_S_PlayerController::CRIncreasingMovementSpeed() {
    _movementSpeed = 0.0f;
    float t = 0.0f;
    for (;;) {
        co_await Engine::NextFrame();
        t += Engine::Time::DeltaTime();
        _movementSpeed = _playerParams.MovementSpeed * std::min(t / 2.0f, 1.0f);
        if (t >= 2.0f) break;
    }
}

Engine::Routine H_S_PlayerController::CRFlashing() {
    _isFlashing = true;
    float left = 2.0f;
    float counter = 0.0f;
    bool visible = true;
    for (;;) {
        co_await Engine::NextFrame();
        const float dt = Engine::Time::DeltaTime();
        left -= dt;
        // A new crash stops control and so ends the flash early.
        if (left <= 0.0f || _isStopControl) break;
        counter += dt;
        if (visible && counter > 0.05f) {
            SetRenderers(false);
            visible = false;
            // Hiding restarts the counter at dt and showing restarts it at 0, so at 0.02 s a frame
            // the skater is hidden for two frames and shown for three.
            counter = dt;
        } else if (!visible && counter >= 0.05f) {
            SetRenderers(true);
            visible = true;
            counter = 0.0f;
        }
    }
    // The flash may end in a hidden phase, so the renderers are turned on whichever way the loop
    // stops.
    SetRenderers(true);
    _isFlashing = false;
}

void H_S_PlayerController::ActiveMagnetMode() {
    // A second magnet neither restarts nor extends the countdown, and two countdowns never run at
    // once for this mode.
    if (IsActiveMagnetMode) return;
    IsActiveMagnetMode = true;
    StartCoroutine(CRCountingMode(true));
}

void H_S_PlayerController::ActiveShieldMode() {
    if (IsActiveShieldMode) return;
    IsActiveShieldMode = true;
    if (auto* bubble = shieldMeshRenderer.Get()) bubble->GetGameObject()->SetActive(true);
    StartCoroutine(CRCountingMode(false));
}

// Counts one mode down and clears its flag. Without a manager the time is 0, so the mode ends
// after a single frame.
Engine::Routine H_S_PlayerController::CRCountingMode(bool magnet) {
    const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
    const float max = game ? (magnet ? game->GetMagnetModeActiveTime() : game->GetShieldModeActiveTime()) : 0.0f;
    float remaining = max;
    auto show = [magnet, max](float now) {
        H_S_IngameViewController* hud = Hud();
        if (!hud) return;
        if (magnet) {
            hud->UpdateMagnetModeActiveTime(max, now);
        } else {
            hud->UpdateShieldModeActiveTime(max, now);
        }
    };
    show(max);
    for (;;) {
        co_await Engine::NextFrame();
        remaining -= Engine::Time::DeltaTime();
        show(remaining);
        // A crash does not change the state, so the time runs on through the fall and the restart;
        // only death, the finish or the end of the time stops it.
        if (PlayerState() != H_S_PlayerState::Player_Living || remaining <= 0.0f) break;
    }
    H_S_IngameViewController* hud = Hud();
    if (magnet) {
        IsActiveMagnetMode = false;
        if (hud) hud->DisableMagnetModePanel();
    } else {
        IsActiveShieldMode = false;
        if (auto* bubble = shieldMeshRenderer.Get()) bubble->GetGameObject()->SetActive(false);
        if (hud) hud->DisableShieldModePanel();
    }
}

// Glides on for five seconds at the full movement speed, whatever the ramp had reached, while the
// steering fades to straight ahead at four times the usual rate. At a steering speed of 0.5 and
// 0.02 s a frame, 4% of the remaining steering goes each frame.
Engine::Routine H_S_PlayerController::CRHandlingActionsReachedFinishLine() {
    float t = 0.0f;
    while (t < 5.0f) {
        co_await Engine::NextFrame();
        const float dt = Engine::Time::DeltaTime();
        t += dt;
        _steeringDirection =
            Toward(_steeringDirection, Vector3::zero, Engine::Mathf::Clamp01(_playerParams.SteeringSpeed * 4.0f * dt));
        Advance(GetTransform(), _steeringDirection, _playerParams.MovementSpeed * dt);
    }
}
