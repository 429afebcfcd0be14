#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Math/Vector4.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameState.h"

#include <array>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// The track of the curved-path game: limitPlane + 1 flat pieces laid along +z, each piece that falls behind the ball
// laid at the front again. A spawn timer raises a flag every timeCreateBall seconds; the next piece placed then takes
// one thing: a gate (after randomScore spawns), a row of three colour balls (a coin beside it one time in three) or,
// after some gates, one swinging ball. Every placed object takes the current bending offset ("_QOffset") and the one
// of the piece before it ("_QOffsetOld"), and the offset drifts while playing, so the shader bends the track
// gradually. Play starts by creating the selected character's ball; its death is raised as PlayerDied.
class Quorrel_PlayerController : public Engine::Component {
public:
    static inline Engine::Event<> PlayerDied;

    static constexpr float kItemHeight = 2.5f;
    static constexpr float kBallAhead = 10.0f;
    static constexpr float kCoinAhead = 70.0f;
    static constexpr float kItemPitch = -44.13f;
    static constexpr float kSwingShare = 0.33f;
    static constexpr float kBendRange = 1000.0f;
    static constexpr float kBendPause = 0.1f;
    static constexpr float kBendSeconds = 20.0f;
    static constexpr float kPopupSeconds = 1.5f;
    static constexpr float kCoinColorDistance = 100.0f;
    static constexpr int kGateEvery = 10;
    static constexpr int kGateEveryMax = 15;

    // Scene data.
    Engine::Handle<Engine::GameObject> PlaneTemplate;
    Engine::Handle<Engine::GameObject> originalPoint1, originalPoint2;
    std::array<Engine::Handle<Engine::GameObject>, 3> ChangeTag;
    Engine::Handle<Engine::GameObject> coin, addScore, addCoin;
    Engine::Handle<Engine::GameObject> scoreEffect, collisionEffect;

    float height = 0.0f;
    int planeCount = 0;
    bool isPlay = false;
    bool first = true;
    bool isCreateBall = false;
    float offsetShaderX = -1000.0f;
    float offsetShaderY = 819.13f;
    Engine::Vector4 oldOffsetShader{0.0f, 0.0f, 0.0f, 0.0f};
    bool color = true;
    std::string newTag;
    std::string oldTag = "ChangeToColor3";
    int score = 0;
    int randomScore = kGateEvery;
    std::array<int, 3> array{0, 1, 2};
    bool spawnMoveBall = false;
    int ballNumber = 0;
    Engine::Handle<Engine::GameObject> playerBall;
    Engine::Handle<Engine::GameObject> trail;
    // Every piece, in creation order.
    std::vector<Engine::Handle<Engine::GameObject>> planes;

    // The scene's controller while it exists.
    static Quorrel_PlayerController* Current();
    // Whether `t` lies behind the scene's player controller (its z is smaller).
    static bool IsBehindPlayer(const Engine::Transform* t);
    // The ball tag of a colour number: 2 "Color1", 1 "Color2", 0 "Color3".
    static const char* ColorTag(int number);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void CreatePlane();
    void ReUsePlane(Engine::GameObject* piece);
    void CreateSlope(Engine::Vector3 position);
    void CreateBall(Engine::Vector3 position);
    void CreateMoveBall(Engine::Vector3 position, int ballNumber);
    void CreateCoin(Engine::Vector3 position);
    static void Shuffle(std::array<int, 3>& values);
    static void newScale(Engine::GameObject* object, float newSize);
    void OnGameStateChanged(Quorrel_GameState newState, Quorrel_GameState oldState);
    void AddScore(Engine::Vector3 position, Engine::Transform* parent, int score);
    void AddCoin(Engine::Vector3 position, Engine::Transform* parent);
    void Die();

    Engine::Vector4 Offset() const { return {offsetShaderX, offsetShaderY, 0.0f, 1.0f}; }

private:
    void Place(Engine::GameObject* piece);
    void SpawnStep(Engine::Vector3 p);
    // The bending offsets, and the colour of a piece, on the object's renderer's own material.
    void Bend(Engine::GameObject* go) const;
    Engine::GameObject* PlaceBall(int number, Engine::Vector3 at, bool kinematic);
    void Popup(Engine::GameObject* popup, Engine::Vector3 position, Engine::Transform* parent);
    Engine::Routine instantiate();
    Engine::Routine Curved();
    Engine::Routine MoveAndFade(Engine::Handle<Engine::GameObject> popup);

    int _stateListener = 0;
    bool _dead = false;
};
