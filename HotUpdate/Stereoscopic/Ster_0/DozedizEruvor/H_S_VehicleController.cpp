/*
 * Drives one oncoming vehicle along -z and handles its crash. OnSetup arms the body and starts a
 * coroutine that calls Step each frame until Recycled reports that the vehicle has been hidden.
 * Step blends a sideways vector in or out according to two box casts and turns it into a facing
 * and a position. HandleCollideWithPlayer sets IsCrashed, which suspends Step while the same
 * coroutine keeps checking for recycling, and a second coroutine adds the push. OnSetup has to run
 * for each new use, since it clears the crash state and the coroutine measures the road limits
 * afresh.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

#include <algorithm>
#include <cmath>

namespace {
using Engine::Vector3;

// Linear blend: f = 0 keeps `from`, f = 1 gives `to`. Step passes a factor already clamped to that
// range, so the result never overshoots.
Vector3 Toward(Vector3 from, Vector3 to, float f) {
    return from + (to - from) * f;
}
}  // namespace

void H_S_VehicleController::OnCloned(const Engine::CloneMap& map) {
    // The copied handles still refer to the source's components; the map exchanges them for the
    // clone's own, so a clone does not recolour or push the vehicle it was copied from.
    meshRenderer = map.Remap(meshRenderer);
    meshCollider = map.Remap(meshCollider);
    rigidbody3D = map.Remap(rigidbody3D);
}

void H_S_VehicleController::OnSetup(float movementSpeed) {
    MovementSpeed = movementSpeed;
    IsCrashed = false;
    if (auto* c = meshCollider.Get()) c->SetEnabled(true);
    if (auto* body = rigidbody3D.Get()) body->SetIsKinematic(true);
    vehicleBurnEffectTrans = {};
    // The previous drive is stopped first; otherwise two loops would call Step on a reused vehicle
    // and move it twice a frame.
    StopCoroutine(_drive);
    _drive = StartCoroutine(CRMovingBackward(movementSpeed));
}

void H_S_VehicleController::ResetAndDisable() {
    // Kinematic first, so that physics no longer moves the vehicle once it is put back at the
    // origin.
    if (auto* body = rigidbody3D.Get()) body->SetIsKinematic(true);
    IsCrashed = false;
    GetTransform()->SetPositionAndRotation(Vector3::zero, Engine::Quaternion::identity);
    GetGameObject()->SetActive(false);
}

Engine::Transform* H_S_VehicleController::DetectedVehicle() const {
    Engine::RaycastHit hit;
    // With the vehicle at z = 100 the sweep starts at z = 90 and ends at z = 80. The box is 0.5
    // narrower than the vehicle on each side, so something just grazing its flank does not count
    // as ahead.
    const Vector3 from = GetTransform()->Position() + Vector3{0.0f, 0.0f, -10.0f};
    if (!Engine::Physics::BoxCast(from, {_halfWidth - 0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, -1.0f}, hit,
                                  Engine::Quaternion::identity, 10.0f, vehicleLayerMask)) {
        return nullptr;
    }
    // The collider's own object is preferred because Step looks for the other vehicle's controller
    // on the returned transform.
    return hit.Collider ? hit.Collider->GetTransform() : hit.Transform;
}

bool H_S_VehicleController::IsDetectedObstacle() const {
    const Vector3 from = GetTransform()->Position() + Vector3{0.0f, 0.0f, -10.0f};
    return Engine::Physics::BoxCast(from, {_halfWidth - 0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, -1.0f},
                                    Engine::Quaternion::identity, 10.0f, obstacleLayerMask);
}

bool H_S_VehicleController::IsAbleTurningLeft() const {
    // With a half width of 1.5 the bound is -6 here and +6 in IsAbleTurningRight, so both sides
    // are open between them. At 3 both bounds meet at 0, and wider vehicles have a middle strip
    // where neither side is open.
    return GetTransform()->Position().x > 4.0f * _halfWidth - 12.0f;
}

bool H_S_VehicleController::IsAbleTurningRight() const {
    return GetTransform()->Position().x < 12.0f - 4.0f * _halfWidth;
}

bool H_S_VehicleController::Recycled() {
    if (!H_S_PlayerController::Instance.Get()) return false;
    const float skaterZ = H_S_PlayerController::Instance.Get()->GetTransform()->Position().z;
    // With the skater at z = 100 the vehicle stays in use while its z is above 75. Without a
    // player instance it is not recycled at all.
    if (GetTransform()->Position().z > skaterZ - 25.0f) return false;
    if (Engine::Transform* fire = vehicleBurnEffectTrans.Get()) {
        // The fire is detached, keeping its world pose, before it is hidden, so it does not remain
        // a child of a vehicle that is about to be reused.
        fire->SetParent(nullptr, true);
        fire->GetGameObject()->SetActive(false);
    }
    vehicleBurnEffectTrans = {};
    if (auto* r = meshRenderer.Get()) r->GetMaterial()->SetColor(originalColor);
    GetGameObject()->SetActive(false);
    return true;
}

Engine::Routine H_S_VehicleController::CRMovingBackward(float speed) {
    _steeringDir = Vector3::zero;
    _fixedDir = {-1.0f, 0.0f, 0.0f};
    _movementSpeed = 0.0f;
    const H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    const float w = pool ? pool->GetRoadSize().x : 0.0f;
    const Engine::MeshRenderer* r = meshRenderer.Get();
    _halfWidth = r ? r->WorldBounds().extents.x : 0.0f;
    // A road 20 wide and a half width of 1.5 give limits of -8 and 8, which leaves 0.5 between the
    // vehicle's side and the road's edge.
    _limitLeft = -(w / 2.0f - _halfWidth - 0.5f);
    _limitRight = w / 2.0f - _halfWidth - 0.5f;
    _isSteering = false;
    Step(speed);
    for (;;) {
        co_await Engine::NextFrame();
        // Checked before Step and also while crashed, so a knocked vehicle is still collected and
        // a hidden one is not moved again.
        if (Recycled()) co_return;
        // A knocked vehicle flies under physics; it only waits to be recycled.
        if (!IsCrashed) Step(speed);
    }
}

void H_S_VehicleController::Step(float speed) {
    const float dt = Engine::Time::DeltaTime();
    // At 0.02 s a step covers a tenth of the remaining turn; from 0.2 s upward the clamp makes it
    // the whole turn.
    const float turn = Engine::Mathf::Clamp01(5.0f * dt);
    const Engine::Transform* ahead = DetectedVehicle();
    const bool obstacle = IsDetectedObstacle();
    if (_isSteering) {
        _steeringDir = Toward(_steeringDir, _fixedDir, turn);
        if (!ahead && !obstacle) _isSteering = false;
    } else if (ahead || obstacle) {
        // This branch runs once per swerve, because later steps take the first branch while the
        // way is blocked. A speed of 30 is therefore halved to 15 once, not every frame.
        _isSteering = true;
        if (obstacle) {
            _movementSpeed /= 2.0f;
        } else if (const auto* other = ahead->GetGameObject()->GetComponent<H_S_VehicleController>()) {
            // MovementSpeed is the speed the other vehicle was set up with, not its momentary
            // _movementSpeed.
            _movementSpeed = other->MovementSpeed;
        }
        // When neither side has room, _fixedDir keeps its last value, which is -x for a freshly
        // started drive.
        const bool left = IsAbleTurningLeft(), right = IsAbleTurningRight();
        if (left && right) {
            _fixedDir =
                Engine::Random::Range(0.0f, 1.0f) <= 0.5f ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{-1.0f, 0.0f, 0.0f};
        } else if (left) {
            _fixedDir = {-1.0f, 0.0f, 0.0f};
        } else if (right) {
            _fixedDir = {1.0f, 0.0f, 0.0f};
        }
    } else if (std::nearbyint(_steeringDir.Magnitude() * 100.0f) != 0.0f) {
        // Straightening stops once the length rounds to 0.00, that is below about 0.005, since the
        // blend alone would only creep toward zero.
        _steeringDir = Toward(_steeringDir, Vector3::zero, turn);
    }
    // No acceleration during a swerve. Afterwards 15 climbs back to 30 in 0.75 s, and min keeps
    // the last step from passing the target.
    if (_movementSpeed < speed && !_isSteering) _movementSpeed = std::min(_movementSpeed + 20.0f * dt, speed);
    // A full sideways vector of length 1 gives a 45 degree heading. Normalizing keeps the speed
    // along the path, so progress along -z falls to about 71 percent.
    const Vector3 facing = (Vector3{0.0f, 0.0f, -1.0f} + _steeringDir).Normalized();
    Engine::Transform* t = GetTransform();
    Vector3 p = t->Position() + facing * _movementSpeed * dt;
    // On a road too narrow for the vehicle the limits swap order, and std::clamp needs low <=
    // high; max then pins x to _limitLeft.
    p.x = std::clamp(p.x, _limitLeft, std::max(_limitLeft, _limitRight));
    t->SetPositionAndRotation(p, Engine::Quaternion::LookRotation(facing));
}

void H_S_VehicleController::HandleCollideWithPlayer() {
    if (auto* body = rigidbody3D.Get()) body->SetIsKinematic(false);
    if (auto* c = meshCollider.Get()) c->SetEnabled(false);
    IsCrashed = true;
    StartCoroutine(CRHandlingCrashed());
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    if (hub && hub->SoundManager()) {
        hub->SoundManager()->PlaySound(hub->SoundManager()->VehicleCrashed());
    } else {
        Engine::Log::Error("H_S_VC.HandleCollideWithPlayer:H_S_ServicesManager is not found");
    }
    Engine::MeshRenderer* r = meshRenderer.Get();
    if (H_S_EffectManager* effects = H_S_EffectManager::Instance.Get()) {
        const float h = r ? r->WorldBounds().extents.y : 0.0f;
        vehicleBurnEffectTrans = Engine::Handle<Engine::Transform>(
            effects->CreateVehicleBurnEffect(GetTransform()->Position() + Vector3{0.0f, h, 0.0f}, GetTransform()));
    }
    if (r) {
        const std::shared_ptr<Engine::Material> material = r->GetMaterial();
        // Read before the burned colour is set, as the material holds no other record of it;
        // Recycled puts it back.
        originalColor = material->Color();
        const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
        material->SetColor(game ? game->VehicleBurnedColor() : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
}

Engine::Routine H_S_VehicleController::CRHandlingCrashed() {
    // The push waits for a fixed step, after the body has been made non-kinematic; a kinematic
    // body does not respond to forces.
    co_await Engine::NextFixedStep();
    if (Engine::Rigidbody* body = rigidbody3D.Get()) {
        const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
        const Vector3 at = skater ? skater->GetTransform()->Position() : GetTransform()->Position();
        // Facing straight down -z, the direction becomes (0, 0.89, -0.45), an impulse of about
        // 13.4 up and 6.7 forward. Applied at the skater's position, it can spin the vehicle as
        // well as throw it.
        body->AddForceAtPosition((GetTransform()->Forward() + Vector3{0.0f, 2.0f, 0.0f}).Normalized() * 15.0f, at,
                                 Engine::ForceMode::Impulse);
    }
    co_await Engine::Seconds(1.0);
    if (auto* c = meshCollider.Get()) c->SetEnabled(true);
}
