/*
 * Runs a snake through coroutines: one loop moves the head, steers it from the pointer, pulls the
 * chain along and settles hits, while others ramp the speed, time the shields and pass a swell
 * down the body. Start seeds the chain and begins the speed ramp; the Playing event then makes the
 * snake living and launches the movement loop. They share listActiveBodyPartControl, where index 0
 * is the head's own segment and the followers come behind it in order. Death ends the movement
 * loop and reports game over half a second later.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float kSpeedUpTime = 2.0f;
constexpr float kHitWait = 0.1f;
// Distance in front of the camera at which the pointer becomes a world x. The drag threshold in
// Steer is measured at this depth, so with a perspective camera a change here also changes how
// sensitive dragging feels.
constexpr float kInputDepth = 10.0f;

// Without a manager the game reads as over, so the movement loop idles instead of running.
B_S_IngameState GameState() {
    const B_S_IngameManager* game = B_S_IngameManager::Instance.Get();
    return game ? game->IngameState() : B_S_IngameState::Ingame_GameOver;
}

// Spherical interpolation of two points taken as vectors from the origin: the direction turns by the angle, the
// length blends linearly.
Engine::Vector3 Slerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    const float la = a.Magnitude(), lb = b.Magnitude();
    // A vector of almost no length has no direction to turn, and dividing by its length would blow
    // up, so the points are blended in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Engine::Vector3 da = a * (1.0f / la), db = b * (1.0f / lb);
    // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN.
    const float dot = std::clamp(Engine::Vector3::Dot(da, db), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    Engine::Vector3 ortho = db - da * dot;
    const float lo = ortho.Magnitude();
    // da and the normalised ortho span the plane of the turn. From (0,0,10) to (10,0,0) at t 0.5
    // the angle is 45 degrees and the result about (7.07, 0, 7.07), still 10 long. Parallel or
    // opposite inputs leave no ortho, so the direction of a is kept.
    const Engine::Vector3 dir = lo < 1e-6f ? da : da * std::cos(theta) + ortho * (std::sin(theta) / lo);
    return dir * (la + (lb - la) * t);
}

float PointerWorldX() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return 0.0f;
    const Engine::Vector2 p = Engine::Input::Primary().position;
    return camera->ScreenToWorldPoint({p.x, p.y, kInputDepth}).x;
}
}  // namespace

void B_S_PlayerController::OnEnable() {
    // A non-zero id means the listener is already registered; a second one would handle each state
    // change twice.
    if (_listener != 0) return;
    _listener = B_S_IngameManager::GameStateChanged().Add(
        [self = Engine::Handle<B_S_PlayerController>(this)](B_S_IngameState state) {
            if (B_S_PlayerController* snake = self.Get()) snake->GameManager_GameStateChanged(state);
        });
}

void B_S_PlayerController::OnDisable() {
    if (_listener != 0) B_S_IngameManager::GameStateChanged().Remove(_listener);
    _listener = 0;
}

void B_S_PlayerController::GameManager_GameStateChanged(B_S_IngameState state) {
    if (state == B_S_IngameState::Ingame_Playing) PlayerLiving();
}

// Dresses the head in the selected skin, then builds the starting chain. A missing hub, skin, mesh
// or material leaves the look that the object already has.
void B_S_PlayerController::Start() {
    _state.Set(B_S_PlayerState::Player_Prepare);
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_CharacterContainer* skins = hub ? hub->CharacterContainer() : nullptr;
    if (const B_S_CharacterInfor* skin = skins ? skins->SelectedSkin() : nullptr) {
        if (const auto mesh = skin->HeadMesh()) {
            if (auto* f = meshFilter.Get()) f->SetSharedMesh(mesh);
            if (auto* c = dynamic_cast<Engine::MeshCollider*>(meshCollider.Get())) c->SetSharedMesh(mesh);
            if (auto* s = shieldMeshFilter.Get()) s->SetSharedMesh(mesh);
        }
        if (auto* r = meshRender.Get(); r && skin->Material()) r->SetSharedMaterial(skin->Material());
    }
    IsImmortal = false;
    listActiveBodyPartControl.clear();
    listActiveBodyPartControl.reserve(kBodyRoom);
    // The head's segment has to go in first: AddBodyPart copies the pose of the last entry and
    // does nothing on an empty list.
    listActiveBodyPartControl.push_back(bodyPartControl);
    // The growth wave starts a swell on each segment in turn, in frames that only move the snake: with room for one
    // on every segment made as the run starts, those starts never grow the routine pools to a new high.
    if (B_S_BodyPartController* head = bodyPartControl.Get()) head->ReserveSwells(kBodyRoom);
    // originalBodySize counts the head, so 10 means nine added segments.
    for (int i = 0; i < originalBodySize - 1; ++i) AddBodyPart();
    StartCoroutine(CRSpeepUp());
}

// Entered on each Playing event. The flag lets the first one start the loops and keeps later ones
// from starting a second set beside them.
void B_S_PlayerController::PlayerLiving() {
    _state.Set(B_S_PlayerState::Player_Living);
    const B_S_IngameManager* game = B_S_IngameManager::Instance.Get();
    if (game && game->IsRevived) {
        // Death ended the movement loop, so the flag is cleared to let the block below start it
        // again. Only the head's segment is left in the list by then, and the loop further down
        // restores the starting length.
        firstCallPlayingState = false;
        if (Engine::TextMesh* text = textMesh.Get()) text->GetGameObject()->SetActive(true);
        ShowHead(true);
        for (int i = 0; i < originalBodySize - 1; ++i) AddBodyPart();
        StartCoroutine(CREnableAllShields());
    }
    if (!firstCallPlayingState) {
        firstCallPlayingState = true;
        StartCoroutine(CRMoveBodyParts());
        StartCoroutine(CRIncreaseMovingSpeed());
    }
}

void B_S_PlayerController::Update() {
    if (PlayerState() != B_S_PlayerState::Player_Living) return;
    const int count = static_cast<int>(listActiveBodyPartControl.size());
    // The text is rebuilt only when the length changes. _shownCount begins at -1, which no length
    // equals, so the first count gets written.
    if (count == _shownCount) return;
    _shownCount = count;
    if (Engine::TextMesh* text = textMesh.Get()) text->Text = std::to_string(count);
}

void B_S_PlayerController::ShowHead(bool shown) {
    if (Engine::MeshRenderer* r = meshRender.Get()) r->SetEnabled(shown);
}

Engine::Routine B_S_PlayerController::CRSpeepUp() {
    float elapsed = 0.0f;
    for (;;) {
        if (GameState() != B_S_IngameState::Ingame_Pause) {
            elapsed += Engine::Time::DeltaTime();
            // A linear ramp: with a minimum of 12, the speed is 6 after one second. Capping the
            // fraction at 1 makes the last step land exactly on minMovingSpeed, which
            // CRIncreaseMovingSpeed waits for before it takes over.
            currentMovingSpeed = minMovingSpeed * std::min(elapsed / kSpeedUpTime, 1.0f);
            if (elapsed >= kSpeedUpTime) break;
        }
        co_await Engine::NextFrame();
    }
}

// Waits out the opening ramp, then derives the speed from the score each frame until the maximum
// is reached, after which the speed stays there.
Engine::Routine B_S_PlayerController::CRIncreaseMovingSpeed() {
    while (currentMovingSpeed < minMovingSpeed) co_await Engine::NextFrame();
    for (;;) {
        if (currentMovingSpeed >= maxMovingSpeed) co_return;
        // Integer division makes the speed climb in steps. With the defaults a score of 95 gives q
        // = 3 and a speed of 12 + 3 = 15, and the cap of 30 is met at 540. A step size of zero
        // means no increase instead of a division by zero.
        const int q = scoreToIncreaseMovingSpeed != 0 ? B_S_IngameManager::Score() / scoreToIncreaseMovingSpeed : 0;
        // Starting again from the minimum keeps the result a function of the score alone, so
        // running this every frame adds nothing up.
        float speed = minMovingSpeed;
        for (int i = 0; i < q; ++i) speed += movingSpeedIncreaseAmount;
        if (speed >= maxMovingSpeed) {
            currentMovingSpeed = maxMovingSpeed;
            co_return;
        }
        currentMovingSpeed = speed;
        co_await Engine::NextFrame();
    }
}

float B_S_PlayerController::BoundsDepth() const {
    const Engine::MeshRenderer* r = meshRender.Get();
    return r ? r->WorldBounds().Size().z : 1.0f;
}

bool B_S_PlayerController::CastForward(float length) {
    const Engine::MeshRenderer* r = meshRender.Get();
    if (!r) return false;
    const Engine::Bounds bounds = r->WorldBounds();
    const Engine::Vector3 forward = GetTransform()->Forward().Normalized();
    // The bounds are aligned to the world axes, so the outer rays are shifted along world x even
    // when the snake is turned. For bounds 3 wide they start 1 to either side of the centre.
    const Engine::Vector3 side{bounds.Size().x / 3.0f, 0.0f, 0.0f};
    // The centre ray goes first and the search stops at the first hit, so what lies straight ahead
    // wins over what a side ray would find.
    for (const Engine::Vector3 from : {bounds.center, bounds.center - side, bounds.center + side}) {
        if (Engine::Physics::Raycast(from, forward, hit, length)) return true;
    }
    return false;
}

// Turns the head from the pointer's movement between frames and holds its heading within
// limitRotatingAngle either way.
void B_S_PlayerController::Steer() {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (pointer.down) {
        const Engine::EventSystem* events = Engine::EventSystem::Current();
        // A press made while a UI object is selected is ignored until the next press, since
        // allowMove is decided only here.
        allowMove = !(events && events->CurrentSelectedGameObject());
        if (allowMove) firstInputX = PointerWorldX();
    } else if (pointer.held && allowMove) {
        const float x = PointerWorldX();
        if (std::abs(std::abs(x) - std::abs(firstInputX)) > 0.1f) {
            Engine::Transform* t = GetTransform();
            const float turn = rotatingSpeed * Engine::Time::DeltaTime();
            t->Rotate(x > firstInputX ? Engine::Vector3::up : Engine::Vector3::down, turn);
            Engine::Vector3 e = t->EulerAngles();
            // Euler angles are read as 0 to 360, so the heading is made signed before it meets the
            // limits: 350 becomes -10.
            const float heading = e.y > 180.0f ? e.y - 360.0f : e.y;
            // Only the limit on the side being turned to is enforced, so a turn back towards the
            // middle is not held up.
            if (x > firstInputX && heading >= limitRotatingAngle) {
                e.y = limitRotatingAngle;
                t->SetEulerAngles(e);
            } else if (x < firstInputX && heading <= -limitRotatingAngle) {
                e.y = -limitRotatingAngle;
                t->SetEulerAngles(e);
            }
        }
        // The reference moves along with the pointer, so it is last frame's x and not the point of
        // the press. Holding the pointer still therefore stops the turn.
        firstInputX = x;
    }
}

// Pulls each segment towards the one before it. Going from front to back, each step sees a leader
// that has already moved this frame.
void B_S_PlayerController::FollowHead() {
    const float dt = Engine::Time::DeltaTime();
    const float headY = GetTransform()->Position().y;
    for (size_t i = 1; i < listActiveBodyPartControl.size(); ++i) {
        B_S_BodyPartController* part = listActiveBodyPartControl[i].Get();
        const B_S_BodyPartController* before = listActiveBodyPartControl[i - 1].Get();
        if (!part || !before) continue;
        Engine::Transform* t = part->GetTransform();
        const Engine::Vector3 ahead = before->GetTransform()->Position();
        // The share of the gap closed this frame grows with gap and speed. A gap of 1.8 at speed
        // 12 and 1/60 s gives 0.2, a gap of 3.6 gives 0.4. The cap of 0.5 keeps a long frame from
        // throwing a segment onto or past its leader.
        const float w =
            std::min(0.5f, Engine::Vector3::Distance(t->Position(), ahead) * dt / bodyDistance * currentMovingSpeed);
        // The height comes from the head, so the followers settle at its level whatever height
        // their leader has.
        const Engine::Vector3 target{ahead.x, headY, ahead.z};
        t->SetPositionAndRotation(Slerp(t->Position(), target, w),
                                  Engine::Quaternion::Slerp(t->Rotation(), before->GetTransform()->Rotation(), w));
    }
}

// The main loop, one pass per frame while the way is clear. It ends when the state is no longer
// living at the top of a pass, so a survived hit has to restore that state before looping.
Engine::Routine B_S_PlayerController::CRMoveBodyParts() {
    while (PlayerState() == B_S_PlayerState::Player_Living) {
        if (GameState() != B_S_IngameState::Ingame_Playing) {
            co_await Engine::NextFrame();
            continue;
        }
        // The rays start at the centre of the bounds, so half the depth plus 0.1 reaches just
        // beyond the front: 1.1 for a head 2 deep.
        if (!CastForward(BoundsDepth() * 0.5f + 0.1f)) {
            Engine::Transform* head = GetTransform();
            head->SetPosition(head->Position() + head->Forward() * currentMovingSpeed * Engine::Time::DeltaTime());
            Steer();
            FollowHead();
            co_await Engine::NextFrame();
            // The camera looks further ahead, 4.1 for a head 2 deep, and stops following before
            // the head itself is blocked. This cast may overwrite hit, which does no harm because
            // the next pass casts again before reading it.
            if (!CastForward(BoundsDepth() * 2.0f + 0.1f)) {
                if (B_S_CameraController* camera = B_S_CameraController::Instance.Get()) camera->FollowPlayer();
            }
            continue;
        }
        // A hit: the state reads dead while it is handled, without an event.
        _state.SetQuietly(B_S_PlayerState::Player_Dead);
        const Engine::Collider* collider = hit.Collider;
        bool costly = false;
        if (collider && collider->CompareTag("Respawn")) {
            if (auto* block = collider->GetGameObject()->GetComponent<B_S_BlockController>()) {
                block->CountDownBrokenNumber();
            }
            // The block has counted down either way; immunity only spares the segment.
            costly = !IsImmortal;
        } else if (collider && collider->CompareTag("Finish")) {
            costly = true;
        }
        if (costly) {
            const Engine::Vector3 at = GetTransform()->Position();
            if (B_S_EffectManager* effects = B_S_EffectManager::Instance.Get()) {
                effects->CreateBodyPartExplode(at.x, at.y, at.z);
            }
            ShowHead(false);
            if (listActiveBodyPartControl.size() <= 1) {
                PlayerDie();
                co_return;
            }
            // The head stays hidden for a frame before it reappears in the place of the next
            // segment.
            co_await Engine::NextFrame();
            if (B_S_BodyPartController* next = listActiveBodyPartControl[1].Get()) {
                GetTransform()->SetPosition(next->GetTransform()->Position());
                // Hiding the segment is what frees it for the pool to hand out again.
                next->GetGameObject()->SetActive(false);
            }
            // Index 0 stays, as it belongs to the head; the chain loses the segment whose place
            // the head has just taken.
            listActiveBodyPartControl.erase(listActiveBodyPartControl.begin() + 1);
            ShowHead(true);
            B_S_ServicesManager::Play(&B_S_SoundManager::destroyBody);
        }
        // Spaces out repeated hits: a head pressed against a block counts it down at most about
        // ten times a second.
        co_await Engine::Seconds(kHitWait);
        _state.SetQuietly(B_S_PlayerState::Player_Living);
    }
}

void B_S_PlayerController::AddBodyPart() {
    B_S_PoolManager* pool = B_S_PoolManager::Instance.Get();
    B_S_BodyPartController* part = pool ? pool->GetBodyPart() : nullptr;
    const B_S_BodyPartController* last =
        listActiveBodyPartControl.empty() ? nullptr : listActiveBodyPartControl.back().Get();
    if (!part || !last) return;
    // The new segment starts exactly on the last one. FollowHead gives a zero gap zero weight, so
    // it stays put until its leader moves away and the chain unfolds by itself.
    part->GetTransform()->SetPositionAndRotation(last->GetTransform()->Position(), last->GetTransform()->Rotation());
    // It must be shown at once, because the pool treats hidden objects as free and could hand the
    // same one out again.
    part->GetGameObject()->SetActive(true);
    listActiveBodyPartControl.emplace_back(part);
}

void B_S_PlayerController::ScaleAllBodies() {
    // Stopping the earlier wave keeps two from running down the body together when growth comes
    // quickly.
    StopCoroutine(_wave);
    _wave = StartCoroutine(CRScaleWave());
}

Engine::Routine B_S_PlayerController::CRScaleWave() {
    // The list can grow or shrink during the waits, so the loop goes by index and reads the size
    // again each time; an iterator could be left dangling.
    for (size_t i = 0; i < listActiveBodyPartControl.size(); ++i) {
        if (B_S_BodyPartController* part = listActiveBodyPartControl[i].Get()) part->Scale(bodyPartScaleFactor, 0.05f);
        co_await Engine::Seconds(0.05);
    }
}

void B_S_PlayerController::EnableAllShields() {
    StartCoroutine(CREnableAllShields());
}

// Immunity begins at once, while the shields appear one segment per frame. The timer starts only
// after the last one is on, so a long snake is covered for slightly longer than activeShieldTime.
Engine::Routine B_S_PlayerController::CREnableAllShields() {
    IsImmortal = true;
    for (size_t i = 0; i < listActiveBodyPartControl.size(); ++i) {
        if (B_S_BodyPartController* part = listActiveBodyPartControl[i].Get()) part->SetActiveShield(true);
        co_await Engine::NextFrame();
    }
    float elapsed = 0.0f;
    while (elapsed < activeShieldTime) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    IsImmortal = false;
    for (size_t i = 0; i < listActiveBodyPartControl.size(); ++i) {
        if (B_S_BodyPartController* part = listActiveBodyPartControl[i].Get()) part->SetActiveShield(false);
        co_await Engine::NextFrame();
    }
}

void B_S_PlayerController::SetMagetMode(bool isActive) {
    IsOnMagnetMode = isActive;
    // The panel's countdown calls back here with false when it runs out, and this return keeps
    // that call from starting another countdown.
    if (!isActive) return;
    const B_S_ViewManager* views = B_S_ViewManager::Instance.Get();
    const B_S_IngameViewController* ingame = views ? views->IngameViewController() : nullptr;
    if (B_S_PlayingViewController* panel = ingame ? ingame->PlayingViewController() : nullptr) {
        panel->CountDownMagnetMode(magnetModeTime);
    }
}

// Unlike the quiet change during a hit, this sets the state openly, then hides the counter and the
// head's shield.
void B_S_PlayerController::PlayerDie() {
    _state.Set(B_S_PlayerState::Player_Dead);
    if (Engine::TextMesh* text = textMesh.Get()) text->GetGameObject()->SetActive(false);
    if (B_S_BodyPartController* head = bodyPartControl.Get()) head->SetActiveShield(false);
    StartCoroutine(CRDie());
    B_S_ServicesManager::Play(&B_S_SoundManager::playerDead);
    const float z = GetTransform()->Position().z;
    // Distance is the head's world z. With nothing stored the best counts as 0, so a first run
    // that ends at 40 stores 40.
    if (z >= Engine::Prefs::GetFloat(kBestDistanceKey, 0.0f)) Engine::Prefs::SetFloat(kBestDistanceKey, z);
}

Engine::Routine B_S_PlayerController::CRDie() {
    co_await Engine::Seconds(0.5);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) game->GameOver();
}
