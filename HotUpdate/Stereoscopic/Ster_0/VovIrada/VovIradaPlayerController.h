#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameState.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerState.h"

namespace Engine {
class GameObject;
class MeshCollider;
class MeshRenderer;
}  // namespace Engine

// The flyer: prepared from the selected character, then alive while the run plays: it blinks untouchable at first,
// flies forward at a speed that steps up with the score, strafes and banks toward the held half of the screen and
// rolls level when let go. A "Finish" contact kills it one frame later, once.
class VovIradaPlayerController : public Engine::Component {
public:
    static inline Engine::Handle<VovIradaPlayerController> Instance;
    // Nothing in the game listens.
    static inline Engine::Event<VovIradaPlayerState> PlayerStateChanged;
    static constexpr float kBlinkSeconds = 0.03f;
    static constexpr float kRollBackSeconds = 0.5f;

    float minForwardSpeed = 85.0f;
    float maxForwardSpeed = 200.0f;
    float forwardSpeedIncreaseAmount = 5.0f;
    int distanceToIncreaseForwardSpeed = 300;
    float movingLeftAndRightSpeed = 30.0f;
    float turingSpeed = 25.0f;
    float limitLeft = -95.0f;
    float limitRight = 95.0f;
    float limitZAngle = 20.0f;
    float flashingTime = 1.0f;

    float oldScore = 0.0f;
    bool stopFixRotation = false;
    Engine::Handle<Engine::GameObject> lefTrail, rightTrail;
    Engine::Handle<Engine::GameObject> playerExplodeTemplate, playerExplode;
    Engine::Handle<Engine::MeshRenderer> meshRender;
    Engine::Handle<Engine::MeshCollider> meshCollider;

    VovIradaPlayerState PlayerState() const { return _playerState; }
    float MovingSpeed() const { return _movingSpeed; }
    void SetMovingSpeed(float speed) { _movingSpeed = speed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnGameStateChanged(VovIradaGameState state);
    void SetPlayerState(VovIradaPlayerState state);
    void Prepare();
    void Live();
    void Die();
    void RampSpeed();
    void Steer();
    void ShowLook(bool shown);
    Engine::Routine Blink();
    Engine::Routine RollBack();
    Engine::Routine DieNextFrame();
    Engine::Routine HideExplosion();

    VovIradaPlayerState _playerState = VovIradaPlayerState::Prepare;
    float _movingSpeed = 0.0f;
    bool _ramping = false;
    bool _dying = false;
    int _listener = 0;
};
