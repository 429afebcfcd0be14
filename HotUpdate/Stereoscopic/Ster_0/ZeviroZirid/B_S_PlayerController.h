#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics3D/RaycastHit.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerState.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameState.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class Collider;
class MeshFilter;
class MeshRenderer;
class TextMesh;
}  // namespace Engine
class B_S_BodyPartController;

// The snake: a head with its own segment and a chain of segments that follow it. It runs forward on its own and
// turns while a drag's world x changes by more than 0.1 in absolute value between frames (so -0.3 to 0.3 does not
// turn it). Three forward rays find what lies ahead: a block ("Respawn") counts down and costs a segment unless
// shielded, an obstacle ("Finish") always costs one; a costly hit with no segment left behind the head is death.
class B_S_PlayerController : public ComponentSingleton<B_S_PlayerController> {
public:
    static constexpr const char* kBestDistanceKey = "BEST_DISTANCE";
    // The segments the snake keeps room for.
    static constexpr size_t kBodyRoom = 256;

    int originalBodySize = 10;
    float bodyDistance = 1.8f;
    float minMovingSpeed = 12.0f;
    float maxMovingSpeed = 30.0f;
    int scoreToIncreaseMovingSpeed = 30;
    float movingSpeedIncreaseAmount = 1.0f;
    float rotatingSpeed = 300.0f;
    float limitRotatingAngle = 30.0f;
    float bodyPartScaleFactor = 1.3f;
    float activeShieldTime = 5.0f;
    float magnetModeTime = 10.0f;
    Engine::Handle<B_S_BodyPartController> bodyPartControl;
    Engine::Handle<Engine::TextMesh> textMesh;
    Engine::Handle<Engine::MeshFilter> meshFilter;
    Engine::Handle<Engine::MeshRenderer> meshRender;
    // A mesh collider takes the skin's head mesh; a box keeps its size (and rebuilds nothing when the head swells).
    Engine::Handle<Engine::Collider> meshCollider;
    Engine::Handle<Engine::MeshFilter> shieldMeshFilter;

    bool IsImmortal = false;
    bool IsOnMagnetMode = false;
    std::vector<Engine::Handle<B_S_BodyPartController>> listActiveBodyPartControl;
    Engine::RaycastHit hit;
    float firstInputX = 0.0f;
    float currentMovingSpeed = 0.0f;
    bool allowMove = false;
    bool firstCallPlayingState = false;

    static Engine::Event<B_S_PlayerState>& PlayerStateChanged() { return State::Changed; }
    B_S_PlayerState PlayerState() const { return _state.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void AddBodyPart();
    void ScaleAllBodies();
    void EnableAllShields();
    void SetMagetMode(bool isActive);
    void GameManager_GameStateChanged(B_S_IngameState state);

private:
    using State = Felmoor::RunnerState<B_S_PlayerController, B_S_PlayerState>;

    void PlayerLiving();
    void PlayerDie();
    // The first of the three forward rays of `length` that hits, into `hit`.
    bool CastForward(float length);
    float BoundsDepth() const;
    void Steer();
    void FollowHead();
    void ShowHead(bool shown);

    Engine::Routine CRSpeepUp();
    Engine::Routine CRIncreaseMovingSpeed();
    Engine::Routine CRMoveBodyParts();
    Engine::Routine CRScaleWave();
    Engine::Routine CREnableAllShields();
    Engine::Routine CRDie();

    State _state{B_S_PlayerState::Player_Prepare};
    int _listener = 0;
    int _shownCount = -1;
    Engine::RoutineHandle _wave;
};
