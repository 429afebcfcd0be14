#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
enum class TouchPhase;
}  // namespace Engine

// The player's ball: it lands on the first piece, is then driven forward at its speed, spins its body and is pushed
// sideways by horizontal swipes between the lane bounds (-width / 2 and width / 2 - 5). It collects colour balls of
// its own colour (its name), dies on any other ball, and takes a gate's colour, 5 % more speed (bounded again at the
// gate after it passes limitSpeed) and a short jump arc. Its first child is the trail, its second the body.
class Quorrel_PlayerBallController : public Engine::Component {
public:
    static constexpr float kSteerDelay = 0.5f;
    static constexpr float kMaxSwipe = 150.0f;
    static constexpr float kRightBoundInset = 5.0f;
    static constexpr float kGravity = -100.0f;
    static constexpr float kSpin = 3.0f;
    static constexpr float kTrailBehind = 5.5f;
    static constexpr float kPopupBelow = 0.75f;
    static constexpr float kArcHeight = 15.0f;
    static constexpr float kArcSecondsAt200 = 0.25f;
    static constexpr int kSwingPoints = 4;
    static constexpr int kStillPoints = 1;

    bool move = false;
    bool first = true;
    Engine::Handle<Engine::GameObject> ground;
    bool hasMove = true;
    bool start = false;
    Engine::Vector2 prevPoint, newPoint, screenTravel;
    Engine::Vector3 velocity, right, forward;
    float speed = 0.0f;
    bool isCollision = false;
    bool leftTurn = true;
    bool rightTurn = true;
    float limitDistance = 25.0f;
    bool change = false;
    bool collision = true;
    bool die = false;
    float coordinatesScore = 0.0f;
    bool EnableRotating = true;
    Engine::Handle<Engine::GameObject> scoreEffect, collisionEffect;
    Engine::Color scoreColor;

    Engine::Handle<Engine::Rigidbody> rigiBody;
    Engine::Handle<Engine::TrailRenderer> trailRender;
    Engine::Handle<Engine::MeshRenderer> rendererObject;
    Engine::Handle<Engine::GameObject> body;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void HandleTouch(int fingerId, Engine::Vector2 touchPosition, Engine::TouchPhase touchPhase);
    void processSwipe();
    void createCollisionEffect(Engine::Vector3 position);
    void CreateScoreEffect(Engine::Vector3 position);

    // The arc's height over its start after `u` (0..1) of its run time.
    static float ArcAt(float u);

private:
    void Recolour(Engine::Color color, const std::string& name);
    void ReadInput();
    void KeepInLanes();
    bool Kills(const Engine::GameObject& other) const;
    void Die(const Engine::GameObject& other);
    Engine::Routine FixPosition();
    Engine::Routine Wait();

    // Whether `other` was heard entering within kRepeatSeconds: the solid sphere and the larger sensing sphere both
    // report a trigger they touch, a moment apart, and one touch must count once.
    bool HeardJustNow(const Engine::GameObject& other);

    static constexpr float kRepeatSeconds = 0.1f;
    struct Entry {
        uint64_t id = 0;
        float at = 0.0f;
    };
    std::array<Entry, 4> _recent{};
    size_t _nextRecent = 0;
    bool _waitStarted = false;
};
