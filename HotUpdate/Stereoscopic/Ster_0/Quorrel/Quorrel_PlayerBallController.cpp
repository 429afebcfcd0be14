/*
 * Drives the player's ball from its first touch of the track to its death. That first contact
 * fixes the running direction, the side limits and the velocity, which FixedUpdate then reapplies
 * each step while swipes push the ball sideways. Trigger contacts are sorted by object name: a
 * matching ball scores, a coin pays, a gate changes the colour and speed and starts a hop, and
 * what remains may kill. The ball's own name is its current colour, so Recolour also decides what
 * it can collect. Update passes the position and speed on to the player and game manager.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Collision.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kGateTags[] = {"ChangeToColor1", "ChangeToColor2", "ChangeToColor3"};
// The length shared by the three tags, used to cut off whatever follows them in an object's name.
constexpr size_t kGateTagLength = 14;

bool Contains(const std::string& text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

bool IsGate(const std::string& name) {
    return std::any_of(std::begin(kGateTags), std::end(kGateTags),
                       [&](std::string_view t) { return Contains(name, t); });
}

Quorrel_GameManager* Game() {
    return Quorrel_GameManager::Instance.Get();
}

}  // namespace

// Height of the hop at fraction u of its time. u is folded around the middle into s, then
// smoothed, so rise and fall mirror each other with no jerk at the ends or the top. At u = 0.25, s
// is 0.5 and the height is half of kArcHeight; at 0.5 it is the full height.
float Quorrel_PlayerBallController::ArcAt(float u) {
    const float s = std::clamp(u < 0.5f ? u / 0.5f : (1.0f - u) / 0.5f, 0.0f, 1.0f);
    return kArcHeight * (3.0f * s * s - 2.0f * s * s * s);
}

void Quorrel_PlayerBallController::Awake() {
    rigiBody = Engine::Handle<Engine::Rigidbody>(GetGameObject()->GetComponent<Engine::Rigidbody>());
    Engine::Transform* t = GetTransform();
    // The child order matters: child 0 carries the trail and child 1 the visible body. A missing
    // child leaves its handle empty, and the users of these handles check for that.
    if (t->ChildCount() > 1) {
        Engine::GameObject* b = t->GetChild(1)->GetGameObject();
        body = Engine::Handle<Engine::GameObject>(b);
        rendererObject = Engine::Handle<Engine::MeshRenderer>(b->GetComponent<Engine::MeshRenderer>());
    }
    if (t->ChildCount() > 0) {
        trailRender = Engine::Handle<Engine::TrailRenderer>(
            t->GetChild(0)->GetGameObject()->GetComponent<Engine::TrailRenderer>());
    }
}

void Quorrel_PlayerBallController::Start() {
    collision = true;
    const Quorrel_GameManager* game = Game();
    if (!game) return;
    speed = game->speed;
    Recolour(game->color3, "Color3");
}

// The name is not cosmetic: OnTriggerEnter and Kills compare it with the names of the things
// touched, so colour and name must change together.
void Quorrel_PlayerBallController::Recolour(Engine::Color color, const std::string& name) {
    if (Engine::MeshRenderer* r = rendererObject.Get()) r->GetMaterial()->SetColor("_Color", color);
    if (Engine::TrailRenderer* trail = trailRender.Get()) {
        trail->StartColor = color;
        trail->EndColor = Engine::Color{color.r, color.g, color.b, 0.0f};
    }
    GetGameObject()->SetName(name);
    if (Engine::GameObject* b = body.Get()) b->SetName(name);
}

void Quorrel_PlayerBallController::OnCollisionEnter(const Engine::Collision& contact) {
    // Only the first piece touched sets up the run; `first` is cleared below, and later pieces
    // change nothing.
    if (!first || die || !contact.GameObject || !Contains(contact.GameObject->Name(), "Plane")) return;
    const Quorrel_GameManager* game = Game();
    Engine::Rigidbody* rb = rigiBody.Get();
    if (!game || !rb) return;
    isCollision = true;
    // Half the track width, so the default 50 allows 25 to each side of x = 0, before the inset
    // KeepInLanes takes off on the right.
    limitDistance = game->width * 0.5f;
    rb->SetVelocity(Engine::Vector3::zero);
    const Engine::Transform* piece = contact.GameObject->GetTransform();
    rb->SetRotation(piece->Rotation());
    GetTransform()->SetRotation(piece->Rotation());
    move = true;
    ground = Engine::Handle<Engine::GameObject>(contact.GameObject);
    // Gravity belongs to the whole physics world, so this affects other bodies too. It follows the
    // piece's own up axis.
    Engine::Physics::SetGravity(piece->Up() * kGravity);
    // The axes are read after the rotation above, so they are the piece's. Swipes push along
    // `right` and the run follows `forward`.
    right = GetTransform()->Right();
    forward = GetTransform()->Forward();
    first = false;
    velocity = forward * speed;
}

void Quorrel_PlayerBallController::Update() {
    // The manager's copy is the one read for the body's spin, and the next ball would start from
    // it.
    if (Quorrel_GameManager* game = Game()) game->speed = speed;
    const Engine::Vector3 at = GetTransform()->Position();
    if (Quorrel_PlayerController* player = Quorrel_PlayerController::Current()) {
        player->GetTransform()->SetPosition(at);
        if (Engine::GameObject* trail = player->trail.Get()) {
            trail->GetTransform()->SetPosition(at - Engine::Vector3{0.0f, 0.0f, kTrailBehind});
        }
    }
    // `move` stays true after landing, so the second flag keeps the delay from being started every
    // frame.
    if (move && !_waitStarted) {
        _waitStarted = true;
        StartCoroutine(Wait());
    }
}

// Steering opens kSteerDelay seconds after the landing is noticed; until then FixedUpdate reads no
// input.
Engine::Routine Quorrel_PlayerBallController::Wait() {
    co_await Engine::Seconds(kSteerDelay);
    start = true;
}

void Quorrel_PlayerBallController::FixedUpdate() {
    Engine::Rigidbody* rb = rigiBody.Get();
    const Quorrel_PlayerController* player = Quorrel_PlayerController::Current();
    // Outside play the ball is held still, though the side limits below are still enforced.
    if (rb && (!player || !player->isPlay)) {
        rb->SetVelocity(Engine::Vector3::zero);
    } else if (rb) {
        const Quorrel_GameManager* game = Game();
        if (EnableRotating && game) {
            if (Engine::GameObject* b = body.Get()) {
                b->GetTransform()->Rotate(Engine::Vector3::right, game->speed * Engine::Time::DeltaTime() * kSpin);
            }
        }
        // Rewriting the velocity each step discards the sideways speed left by earlier pushes, so
        // the ball drifts only while the swipe continues. It also means a new `speed` has no
        // effect until `velocity` is computed again.
        if (isCollision) rb->SetVelocity(velocity);
        if (start) ReadInput();
    }
    KeepInLanes();
}

void Quorrel_PlayerBallController::ReadInput() {
    const int touches = Engine::Input::TouchCount();
    if (touches == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        HandleTouch(touch.fingerId, touch.position, touch.phase);
    } else if (touches >= 2) {
        // With two or more fingers down no travel is measured and the ball is not steered.
        prevPoint = newPoint = Engine::Input::GetTouch(1).position;
    } else if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 m = Engine::Input::MousePosition();
        prevPoint = {m.x, m.y};
    } else if (Engine::Input::GetMouseButton(0)) {
        const Engine::Vector3 m = Engine::Input::MousePosition();
        newPoint = {m.x, m.y};
        screenTravel = newPoint - prevPoint;
        processSwipe();
    }
}

void Quorrel_PlayerBallController::HandleTouch(int, Engine::Vector2 touchPosition, Engine::TouchPhase touchPhase) {
    if (touchPhase == Engine::TouchPhase::Began) {
        prevPoint = newPoint = touchPosition;
    } else if (touchPhase == Engine::TouchPhase::Moved) {
        newPoint = touchPosition;
        screenTravel = newPoint - prevPoint;
        processSwipe();
    }
}

void Quorrel_PlayerBallController::processSwipe() {
    // The start point moves up after every reading, so travel is the distance since the last one:
    // a pointer going 100, 130, 135 gives 30 and then 5, not 35.
    prevPoint = newPoint;
    const Quorrel_GameManager* game = Game();
    Engine::Rigidbody* rb = rigiBody.Get();
    if (!game || !rb || !isCollision) return;
    // The cap limits the push of one fast flick. Below it the force is proportional: 10 pixels at
    // the default swipeForce of 2000 give 20000. A side already at its limit takes no push.
    const float a = std::min(std::abs(screenTravel.x), kMaxSwipe);
    if (screenTravel.x > 0.0f && rightTurn) {
        rb->AddForce(right * (a * game->swipeForce));
    } else if (screenTravel.x < 0.0f && leftTurn) {
        rb->AddForce(right * (-a * game->swipeForce));
    }
}

// Holds x between the two limits and closes steering towards a limit that is reached. With a
// limitDistance of 25, a ball at x = -30 is put back to -25 and loses leftTurn but keeps
// rightTurn; once it is inside again, both are open.
void Quorrel_PlayerBallController::KeepInLanes() {
    Engine::Rigidbody* rb = rigiBody.Get();
    if (!rb) return;
    const float lo = -limitDistance;
    const float hi = limitDistance - kRightBoundInset;
    const Engine::Vector3 p = rb->Position();
    float c = p.x;
    if (c > hi) c = hi;
    if (c < lo) c = lo;
    if (c <= lo) {
        leftTurn = false;
        rb->SetPosition({c, p.y, p.z});
    } else if (c >= hi) {
        rightTurn = false;
        rb->SetPosition({c, p.y, p.z});
    }
    if (c > lo) leftTurn = true;
    if (c < hi) rightTurn = true;
}

void Quorrel_PlayerBallController::OnTriggerEnter(Engine::Collider& otherCollider) {
    Engine::GameObject* other = otherCollider.GetGameObject();
    // HeardJustNow records the contact as it checks it, so it comes last, after the tests that
    // reject the contact outright.
    if (!other || die || HeardJustNow(*other)) return;
    const std::string& ballName = GetGameObject()->Name();
    const std::string& otherName = other->Name();
    Quorrel_PlayerController* player = Quorrel_PlayerController::Current();
    const Engine::Vector3 at = GetTransform()->Position();
    const Engine::Vector3 popupAt = at - Engine::Vector3{0.0f, kPopupBelow, 0.0f};

    // A ball named "Color2" collects whatever has "Color2" in its name.
    if (Contains(otherName, ballName)) {
        createCollisionEffect(at);
        CreateScoreEffect(other->GetTransform()->Position());
        auto* swing = other->GetComponent<Quorrel_BallController>();
        // A ball that was swinging is worth kSwingPoints. This is read before ResetToDefault is
        // called on it below.
        const int points = swing && swing->move ? kSwingPoints : kStillPoints;
        if (player) player->AddScore(popupAt, GetTransform(), points);
        if (Quorrel_ScoreManager* score = Quorrel_ScoreManager::Instance.Get()) score->AddScore(points);
        Quorrel_Play(&Quorrel_SoundManager::score);
        // The depth of this row is remembered so that Kills can spare its other balls.
        coordinatesScore = other->GetTransform()->Position().z;
        if (swing) swing->ResetToDefault();
        // Being inactive also makes a pooled ball free for reuse.
        other->SetActive(false);
    } else if (Contains(otherName, "Coin")) {
        Quorrel_Play(&Quorrel_SoundManager::coin);
        if (player) player->AddCoin(popupAt, GetTransform());
    }

    const Quorrel_GameManager* game = Game();
    // `collision` is off from one gate until FixPosition ends, so a second gate met during the hop
    // is ignored and two hops never overlap.
    if (IsGate(otherName) && collision && game) {
        collision = false;
        change = true;
        // For "ChangeToColor2(Clone)" the head is "ChangeToColor2", which matches index 1 and
        // gives color2 and the name "Color2".
        const std::string_view head = std::string_view(otherName).substr(0, kGateTagLength);
        const Engine::Color colors[] = {game->color1, game->color2, game->color3};
        for (size_t i = 0; i < std::size(kGateTags); ++i) {
            if (head == kGateTags[i]) Recolour(colors[i], "Color" + std::to_string(i + 1));
        }
        // Each gate adds a share of the current speed: at the default 0.05, 200 becomes 210 and
        // then 220.5. The limit is tested before the raise, so a step may pass it, and the
        // following gate sets the speed to the limit.
        if (speed < game->limitSpeed) {
            speed += game->increaseSpeedRatio * speed;
        } else {
            speed = game->limitSpeed;
        }
        Quorrel_Play(&Quorrel_SoundManager::jump);
        // Played after Recolour, so the burst has the new colour.
        createCollisionEffect(at);
        StartCoroutine(FixPosition());
    }

    if (Kills(*other)) Die(*other);
}

// Tells whether the same object was already heard within kRepeatSeconds, so that one object is not
// scored or paid twice in quick succession. A repeat does not renew the stored time, so the window
// is measured from the first contact.
bool Quorrel_PlayerBallController::HeardJustNow(const Engine::GameObject& other) {
    const float now = Engine::Time::GameTime();
    for (const Entry& e : _recent) {
        if (e.id == other.InstanceId() && now - e.at < kRepeatSeconds) return true;
    }
    // The list is a ring: a new entry overwrites the oldest, and its size limits how many objects
    // are remembered at once.
    _recent[_nextRecent] = {other.InstanceId(), now};
    _nextRecent = (_nextRecent + 1) % _recent.size();
    return false;
}

// Anything not of the ball's colour, nor a track piece, gate or coin, is deadly unless it lies at
// exactly the depth of the last ball collected. The comparison has no tolerance, so the balls of a
// row must share the same z.
bool Quorrel_PlayerBallController::Kills(const Engine::GameObject& other) const {
    const std::string& name = other.Name();
    if (Contains(name, GetGameObject()->Name()) || Contains(name, "Plane") || IsGate(name) || Contains(name, "Coin")) {
        return false;
    }
    // A neighbour in the row just collected.
    return other.GetTransform()->Position().z != coordinatesScore;
}

void Quorrel_PlayerBallController::Die(const Engine::GameObject& other) {
    if (auto* collider = other.GetComponent<Engine::Collider>()) collider->SetIsTrigger(false);
    // From here on, OnTriggerEnter and OnCollisionEnter ignore further contacts.
    die = true;
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        if (auto* shake = camera->GetGameObject()->GetComponent<Quorrel_CameraController>()) shake->ShakeCamera();
    }
    // The ball is hidden by scaling it to nothing, which keeps its object and this component
    // active.
    GetTransform()->SetLocalScale(Engine::Vector3::zero);
    // Detached with its world placement kept, so the trail no longer depends on the ball.
    if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->SetParent(nullptr, true);
    CreateScoreEffect(GetTransform()->Position());
    if (Quorrel_PlayerController* player = Quorrel_PlayerController::Current()) player->Die();
    if (Engine::Rigidbody* rb = rigiBody.Get()) {
        // Without this the hidden body would go on falling.
        rb->SetUseGravity(false);
        rb->SetVelocity(Engine::Vector3::zero);
        // A ball scaled away takes no further touch.
        rb->SetDetectCollisions(false);
    }
}

Engine::Routine Quorrel_PlayerBallController::FixPosition() {
    // The hop shortens as the ball speeds up: at speed 250 it lasts 0.8 of kArcSecondsAt200. The
    // speed must be above zero.
    const float runTime = 200.0f / speed * kArcSecondsAt200;
    Engine::Rigidbody* rb = rigiBody.Get();
    const float y0 = rb ? rb->Position().y : GetTransform()->Position().y;
    float elapsed = 0.0f;
    while (elapsed < runTime) {
        elapsed += Engine::Time::DeltaTime();
        // The body is fetched again on each pass because it may be gone after a wait. Its x and z
        // are taken fresh, so running and steering continue during the hop, while y comes from the
        // arc alone.
        if (Engine::Rigidbody* b = rigiBody.Get()) {
            const Engine::Vector3 p = b->Position();
            // The last pass has a fraction of 1 or more, which ArcAt clamps to zero height, so the
            // ball ends exactly at y0.
            b->SetPosition({p.x, y0 + ArcAt(elapsed / runTime), p.z});
        }
        co_await Engine::NextFrame();
    }
    // The hop is over: gates count again, and the speed gained at the gate now enters the
    // velocity.
    collision = true;
    velocity = forward * speed;
}

void Quorrel_PlayerBallController::createCollisionEffect(Engine::Vector3 position) {
    Engine::GameObject* effect = collisionEffect.Get();
    if (!effect) return;
    effect->GetTransform()->SetPosition(position);
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) {
        if (const Engine::MeshRenderer* r = rendererObject.Get()) particles->StartColor = r->SharedMaterial()->Color();
        // Tied to the ball's own scale, so a larger ball gives larger particles.
        particles->StartSize = GetTransform()->LocalScale().x * 2.0f;
        // As a child of the ball, the burst travels with it.
        effect->GetTransform()->SetParent(GetTransform(), true);
        particles->Play();
    }
}

// Unlike the collision burst, this one is not attached to the ball and plays at the given
// position, in the ball's present colour.
void Quorrel_PlayerBallController::CreateScoreEffect(Engine::Vector3 position) {
    Engine::GameObject* effect = scoreEffect.Get();
    if (!effect) return;
    effect->GetTransform()->SetPosition(position);
    if (const Engine::MeshRenderer* r = rendererObject.Get()) scoreColor = r->SharedMaterial()->Color();
    if (auto* renderer = effect->GetComponent<Engine::Renderer>())
        renderer->GetMaterial()->SetColor("_Color", scoreColor);
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
}
