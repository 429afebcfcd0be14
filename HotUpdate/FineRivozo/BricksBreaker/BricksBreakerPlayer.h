#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <vector>

namespace Engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

class BricksBreakerBall;

// The paddle: a kinematic box that follows the pointer along the bottom while the game is in play, catches the
// pick-ups that fall on it (its trigger contacts), and fires the laser. Its width is its x scale.
class BricksBreakerPlayer : public Engine::Component {
public:
    static constexpr float _normalSize = 0.35f;
    static constexpr float _bigSize = 0.45f;
    static constexpr float _shrinkSize = 0.25f;
    static constexpr float kBigBallScale = 0.6f;
    // Wider or narrower paddles and the big ball go back to normal after this much play.
    static constexpr float kRestoreSeconds = 8.0f;
    static constexpr float kVolleySeconds = 0.2f;
    static constexpr int kMaxVolleys = 20;
    static constexpr float kLaserOffsetX = 0.5f;
    static constexpr float kLaserY = -2.8f;
    static constexpr float kLaserSpeed = 30.0f;
    static constexpr int kFastSpeed = 7;
    static constexpr int kSlowSpeed = 3;
    static constexpr const char* kLaserParentName = "LaserParent";

    // Scene data: the extra-ball template and the laser shot template (with a 2D body).
    Engine::Handle<Engine::GameObject> ball;
    Engine::Handle<Engine::GameObject> laser;

    // Laser on.
    bool flag = false;
    // Game time of the next volley.
    float nextlaunch = 0.0f;
    // The main ball's transform and body.
    Engine::Handle<Engine::Transform> big;
    Engine::Handle<Engine::Rigidbody2D> balls;
    Engine::Handle<Engine::BoxCollider2D> boxCollider;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // Back to how it was created: place, width, no laser, no shots, silent, volleys and restores cleared.
    void ResetPlayer();
    void RefreshMainBall();
    void LaserOff();

    // Half the box's width in the world.
    float HalfWidth() const;
    int Speed() const { return _speed; }
    int VolleyCount() const { return _singleCreateBallCount; }
    bool IsWidthRestorePending() const { return _widthRestoreLeft >= 0.0f; }
    bool IsBallRestorePending() const { return _ballRestoreLeft >= 0.0f; }
    // "LaserParent" under the manager, which holds the shots.
    Engine::GameObject* ShotParent() const { return _parent.Get(); }
    std::vector<Engine::GameObject*> Shots() const;
    Engine::Vector3 OriginPosition() const { return _originPos; }
    Engine::Vector3 OriginScale() const { return _originScale; }
    Engine::SpriteRenderer* Renderer() const;

private:
    Engine::GameObject* ResolveShotParent();
    void CountRestores(float dt);
    void FireVolley();
    void FollowPointer();
    void SetWidth(float width);
    void ChangeMainBallSpeed(int speed);

    Engine::Handle<Engine::GameObject> _parent;
    int _speed = 5;
    int _singleCreateBallCount = 0;
    Engine::Vector3 _originPos;
    Engine::Vector3 _originScale{1.0f, 1.0f, 1.0f};
    Engine::Handle<Engine::AudioSource> _audio;
    // Seconds of play left until the restore; negative while none is pending. Counted in play only, so a pause
    // holds them.
    float _widthRestoreLeft = -1.0f;
    float _ballRestoreLeft = -1.0f;
    // Where the pointer last really was: a finger lifted leaves the pointer at the mouse's old place.
    bool _hasTarget = false;
    float _targetX = 0.0f;
    Engine::Vector2 _lastMouse;
};
