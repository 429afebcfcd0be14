#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <string>

namespace Engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace Engine

// An oncoming vehicle: from rest it speeds up toward the skater at 20 per second per second, takes on the speed of
// a vehicle it catches up with (or halves its speed before an obstacle) while it swerves to a side with room, and
// straightens out once the way is clear. The shield knocks it away, burning and grey. 25 behind the skater it goes
// back to its pool, its colour restored.
class H_S_VehicleController : public Engine::Component {
public:
    std::string vehicleName = "Vehicle_0";
    Engine::Handle<Engine::MeshRenderer> meshRenderer;
    Engine::Handle<Engine::Collider> meshCollider;
    Engine::Handle<Engine::Rigidbody> rigidbody3D;
    int vehicleLayerMask = 0, obstacleLayerMask = 0;

    float MovementSpeed = 0.0f;
    bool IsCrashed = false;
    Engine::Handle<Engine::Transform> vehicleBurnEffectTrans;
    Engine::Color originalColor = Engine::Color::white;

    const std::string& VehicleName() const { return vehicleName; }

    void OnCloned(const Engine::CloneMap& map) override;
    void OnSetup(float movementSpeed);
    void HandleCollideWithPlayer();
    void ResetAndDisable();

    // The look-ahead: a box swept from 10 ahead a further 10.
    Engine::Transform* DetectedVehicle() const;
    bool IsDetectedObstacle() const;
    // Room to swerve toward -x (x > 4e - 12) and toward +x (x < 12 - 4e).
    bool IsAbleTurningLeft() const;
    bool IsAbleTurningRight() const;

    // The drive's state, for the views of tests and the bench.
    float CurrentSpeed() const { return _movementSpeed; }
    bool IsSteering() const { return _isSteering; }
    Engine::Vector3 FixedDir() const { return _fixedDir; }
    Engine::Vector3 SteeringDir() const { return _steeringDir; }

private:
    Engine::Routine CRMovingBackward(float speed);
    Engine::Routine CRHandlingCrashed();
    // 25 behind the skater: hidden with its colour back and its fire out; true when it went.
    bool Recycled();
    void Step(float speed);

    Engine::RoutineHandle _drive;
    Engine::Vector3 _steeringDir, _fixedDir;
    float _movementSpeed = 0.0f, _limitLeft = 0.0f, _limitRight = 0.0f, _halfWidth = 0.0f;
    bool _isSteering = false;
};
