/*
 * Lays the track from two marker objects that sit at the left and right corners of its front edge:
 * a new or reused piece goes between them, and they then move on by one piece length. Place
 * finishes both kinds of piece: it lets a pending spawn happen, bends and paints the piece, then
 * remembers the offset for the next one. Two endless coroutines feed it, one raising the spawn
 * flag and one drifting the bend. newTag ties spawning together, since a gate changes it and the
 * balls placed afterwards are matched against it. Die stops the coroutines before it tells the
 * listeners.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CreateMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

Engine::Handle<Quorrel_PlayerController> s_current;

// The event and the handle are static and outlive a scene, so a reset must drop old listeners and
// the old controller.
const Engine::StaticResetEntry s_reset([] {
    Quorrel_PlayerController::PlayerDied.Clear();
    s_current = {};
});

Quorrel_GameManager* Game() {
    return Quorrel_GameManager::Instance.Get();
}

// A missing object reads as the origin, which is why the track methods check that both markers are
// alive before they use this.
Engine::Vector3 PositionOf(const Engine::Handle<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g ? g->GetTransform()->Position() : Engine::Vector3::zero;
}

void MoveBy(const Engine::Handle<Engine::GameObject>& go, Engine::Vector3 delta) {
    if (Engine::GameObject* g = go.Get()) g->GetTransform()->SetPosition(g->GetTransform()->Position() + delta);
}

// The pointer is borrowed for immediate use and is null when the object has no mesh renderer, so
// callers test it and do not store it.
Engine::Material* OwnMaterial(Engine::GameObject* go) {
    auto* renderer = go->GetComponentInChildren<Engine::MeshRenderer>(true);
    return renderer ? renderer->GetMaterial().get() : nullptr;
}

// Puts a new or pooled object at `at`: through its body when it has one, so physics sees it there at once.
void PlaceAt(Engine::GameObject* go, Engine::Vector3 at, Engine::Quaternion rotation) {
    go->GetTransform()->SetPositionAndRotation(at, rotation);
    if (auto* body = go->GetComponent<Engine::Rigidbody>()) {
        body->SetPosition(at);
        body->SetRotation(rotation);
    }
}

}  // namespace

Quorrel_PlayerController* Quorrel_PlayerController::Current() {
    return s_current.Get();
}

// Compares with the controller's own position, not with playerBall. An equal z is not behind, and
// without a controller nothing is. `t` must not be null.
bool Quorrel_PlayerController::IsBehindPlayer(const Engine::Transform* t) {
    const Quorrel_PlayerController* player = Current();
    return player && t->Position().z < player->GetTransform()->Position().z;
}

// Clamping keeps the index inside the table: -1 reads as 0 and gives "Color3", 7 reads as 2 and
// gives "Color1".
const char* Quorrel_PlayerController::ColorTag(int number) {
    static constexpr const char* kTags[] = {"Color3", "Color2", "Color1"};
    return kTags[std::clamp(number, 0, 2)];
}

void Quorrel_PlayerController::Awake() {
    s_current = Engine::Handle<Quorrel_PlayerController>(this);
}

void Quorrel_PlayerController::OnEnable() {
    // The listener captures a handle instead of `this`, so a call that arrives after the component
    // is gone does nothing. OnDisable needs the stored id to remove it.
    _stateListener = Quorrel_GameManager::GameStateChanged.Add(
        [h = Engine::Handle<Quorrel_PlayerController>(this)](Quorrel_GameState state, Quorrel_GameState old) {
            if (Quorrel_PlayerController* p = h.Get()) p->OnGameStateChanged(state, old);
        });
}

void Quorrel_PlayerController::OnDisable() {
    Quorrel_GameManager::GameStateChanged.Remove(_stateListener);
    _stateListener = 0;
}

void Quorrel_PlayerController::Start() {
    const Quorrel_GameManager* game = Game();
    if (!game) return;
    // Must be set before the loop below: CreatePlane moves the markers by this length, and with 0
    // the pieces would all lie on one spot.
    height = game->lenght;
    if (const Engine::GameObject* selected = Quorrel_CharacterManager::SelectedTemplate()) newTag = selected->Tag();

    // The markers end exactly `width` apart around their middle.
    if (Engine::GameObject* left = originalPoint1.Get(); left && originalPoint2.Alive()) {
        Engine::GameObject* right = originalPoint2.Get();
        const float d = std::abs(left->GetTransform()->Position().x - right->GetTransform()->Position().x);
        const float shift = std::abs(d - game->width) / 2.0f;
        // The first marker must be the one with the smaller x. With markers 12 apart and a width
        // of 10, shift is 1 and both move inwards by 1; with a width of 14 shift is again 1, but
        // towards is -1 and both move outwards.
        const float towards = d > game->width ? shift : -shift;
        MoveBy(originalPoint1, {towards, 0.0f, 0.0f});
        MoveBy(originalPoint2, {-towards, 0.0f, 0.0f});
    }
    for (int i = 0; i <= game->limitPlane; ++i) CreatePlane();
}

// The piece's origin is the middle of its near edge, and its mesh spans from the markers to the
// same two points one length ahead. Moving the markers afterwards makes this piece's far edge the
// next one's near edge.
void Quorrel_PlayerController::CreatePlane() {
    const Engine::GameObject* original = PlaneTemplate.Get();
    if (!original || !originalPoint1.Alive() || !originalPoint2.Alive()) return;
    const Engine::Vector3 a = PositionOf(originalPoint1);
    const Engine::Vector3 b = PositionOf(originalPoint2);
    Engine::GameObject* piece = Engine::Instantiate(*original, (a + b) / 2.0f, Engine::Quaternion::identity);
    piece->SetActive(true);
    const Engine::Vector3 ahead{0.0f, 0.0f, height};
    if (auto* mesh = piece->GetComponent<Quorrel_CreateMesh>()) mesh->createMesh(a, b, a + ahead, b + ahead);
    planes.emplace_back(piece);
    ++planeCount;
    MoveBy(originalPoint1, ahead);
    MoveBy(originalPoint2, ahead);
    Place(piece);
    // The spawn timer starts once, with the first piece; a second one would raise the flag too
    // often.
    if (first) {
        first = false;
        StartCoroutine(instantiate());
    }
}

// Only the position changes. The mesh from CreatePlane still fits because both markers move by the
// same step and so keep their distance. The piece is already in `planes`, so neither the list nor
// planeCount grows.
void Quorrel_PlayerController::ReUsePlane(Engine::GameObject* piece) {
    if (!piece || !originalPoint1.Alive() || !originalPoint2.Alive()) return;
    piece->GetTransform()->SetPosition((PositionOf(originalPoint1) + PositionOf(originalPoint2)) / 2.0f);
    const Engine::Vector3 ahead{0.0f, 0.0f, height};
    MoveBy(originalPoint1, ahead);
    MoveBy(originalPoint2, ahead);
    Place(piece);
}

// The order matters: items spawned on the piece and the piece itself must read the same pair of
// old and current offsets. If oldOffsetShader were updated earlier, both values would be equal and
// the change from the previous piece would be lost.
void Quorrel_PlayerController::Place(Engine::GameObject* piece) {
    SpawnStep(piece->GetTransform()->Position());
    Bend(piece);
    if (Engine::Material* material = OwnMaterial(piece)) {
        const Quorrel_GameManager* game = Game();
        if (game) material->SetColor("_Color", color ? game->planeFirstColor : game->planeSecondColor);
    }
    color = !color;
    oldOffsetShader = Offset();
}

// Runs only when an object is placed, so the object keeps the offsets of that moment while Curved
// goes on changing the fields.
void Quorrel_PlayerController::Bend(Engine::GameObject* go) const {
    if (Engine::Material* material = OwnMaterial(go)) {
        material->SetVector("_QOffsetOld", oldOffsetShader);
        material->SetVector("_QOffset", Offset());
    }
}

void Quorrel_PlayerController::SpawnStep(Engine::Vector3 p) {
    if (!isCreateBall) return;
    // Score counts the rows and swinging balls since the last gate. With the initial limit of 10,
    // ten of them come first and the eleventh spawn is a gate.
    if (score >= randomScore) {
        CreateSlope(p);
    } else if (spawnMoveBall) {
        CreateMoveBall(p, ballNumber);
    } else {
        const int r = Engine::Random::RangeExclusive(0, 3);
        CreateBall(p);
        if (r == 1) CreateCoin(p);
    }
    // Cleared even when the chosen spawn created nothing, for example because the pool was empty;
    // the next try waits for the timer.
    isCreateBall = false;
}

// The interval is read once, when the loop starts. The flag is not a counter: several ticks
// without a new piece still give one spawn. The loop has no end of its own and runs until Die
// stops it.
Engine::Routine Quorrel_PlayerController::instantiate() {
    const Quorrel_GameManager* game = Game();
    const float wait = game ? game->timeCreateBall : 0.5f;
    while (true) {
        co_await Engine::Seconds(wait);
        isCreateBall = true;
    }
}

// The gate's tag must begin with "ChangeToColor", as its first 13 characters are cut off:
// "ChangeToColor3" gives "Color3". newTag changes when the gate is placed, not when the ball
// reaches it, so that balls laid beyond the gate already match the colour the player will have
// there.
void Quorrel_PlayerController::CreateSlope(Engine::Vector3 p) {
    const Quorrel_GameManager* game = Game();
    int i = Engine::Random::RangeExclusive(0, 3);
    const Engine::GameObject* drawn = ChangeTag[static_cast<size_t>(i)].Get();
    // Avoids the same gate twice running: 0 becomes 1, 1 becomes 2 and 2 becomes 1. The template's
    // name is searched for the last gate's tag, so names must contain their tags for this to work.
    if (drawn && drawn->Name().find(oldTag) != std::string::npos) i = i == 2 ? 1 : i + 1;
    const Engine::GameObject* original = ChangeTag[static_cast<size_t>(i)].Get();
    if (!original || !game) return;
    // "ChangeToColorN" recolours the ball to "ColorN".
    newTag = "Color" + original->Tag().substr(std::string("ChangeToColor").size());
    Engine::GameObject* gate = Engine::Instantiate(*original, p + Engine::Vector3{0.0f, kItemHeight, 0.0f},
                                                   Engine::Quaternion::Euler(kItemPitch, 0.0f, 0.0f));
    gate->SetActive(true);
    newScale(gate, game->width);
    oldTag = gate->Tag();
    score = 0;
    Bend(gate);
    // Draws 0 to 14; a 0 makes the very next spawn another gate.
    randomScore = Engine::Random::RangeExclusive(0, kGateEveryMax);
    // One time in three the whole stretch up to the next gate has swinging balls instead of rows,
    // all of the one colour drawn here.
    spawnMoveBall = Engine::Random::RangeExclusive(0, 3) == 1;
    if (spawnMoveBall) ballNumber = Engine::Random::RangeExclusive(0, 3);
}

// Scales only x, from the width the object has in the world now: at 5 wide with a local scale of
// 2, a target of 20 gives 2 * 20 / 5 = 8. A width of 0 is left alone, as it cannot be divided by.
void Quorrel_PlayerController::newScale(Engine::GameObject* object, float newSize) {
    auto* renderer = object->GetComponentInChildren<Engine::MeshRenderer>(true);
    if (!renderer) return;
    const float drawn = renderer->WorldBounds().Size().x;
    if (drawn <= 0.0f) return;
    Engine::Transform* t = object->GetTransform();
    Engine::Vector3 scale = t->LocalScale();
    scale.x *= newSize / drawn;
    t->SetLocalScale(scale);
}

void Quorrel_PlayerController::Shuffle(std::array<int, 3>& values) {
    // Sattolo's shuffle: the new order is a rotation of the old one, so no lane keeps its colour.
    for (int i = static_cast<int>(values.size()) - 1; i >= 1; --i) {
        // `i` itself is excluded, which is what forces every value to move. From {0, 1, 2},
        // drawing 1 gives {0, 2, 1}, and the last step, which can only draw 0, gives {2, 0, 1}.
        const int j = Engine::Random::RangeExclusive(0, i);
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(j)]);
    }
}

// Returns null when there is no pool or it has no ball of that colour to give.
Engine::GameObject* Quorrel_PlayerController::PlaceBall(int number, Engine::Vector3 at, bool kinematic) {
    Quorrel_ObjectPooling* pool = Quorrel_ObjectPooling::SharedInstance.Get();
    Engine::GameObject* ball = pool ? pool->GetPooledObjectByTag(ColorTag(number)) : nullptr;
    if (!ball) return nullptr;
    ball->SetActive(true);
    // Rows and swinging balls draw from the same pool, so this setting and the trigger flag below
    // are written on each use and not left from the last one.
    if (auto* body = ball->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(kinematic);
    PlaceAt(ball, at, Engine::Quaternion::Euler(kItemPitch, 0.0f, 0.0f));
    Bend(ball);
    // A ball of the coming colour is a trigger that can be passed through; the others stay solid
    // and are reported as collisions.
    if (auto* collider = ball->GetComponent<Engine::Collider>()) collider->SetIsTrigger(ball->Tag() == newTag);
    return ball;
}

void Quorrel_PlayerController::CreateBall(Engine::Vector3 p) {
    const Quorrel_GameManager* game = Game();
    if (!game) return;
    // `array` keeps the last row's order, so each row is a change of the one before and holds each
    // colour once. A ball the pool cannot supply leaves a gap, but the row still counts towards
    // the next gate.
    Shuffle(array);
    ++score;
    const float lanes[] = {0.0f, game->spacing, -game->spacing};
    for (size_t k = 0; k < 3; ++k) PlaceBall(array[k], p + Engine::Vector3{lanes[k], kItemHeight, kBallAhead}, true);
}

void Quorrel_PlayerController::CreateMoveBall(Engine::Vector3 p, int number) {
    const Quorrel_GameManager* game = Game();
    if (!game) return;
    const int s = Engine::Random::RangeExclusive(1, 3);
    ++score;
    const float lane = s == 1 ? game->spacing : -game->spacing;
    Engine::GameObject* ball = PlaceBall(number, p + Engine::Vector3{lane, kItemHeight, kBallAhead}, false);
    if (!ball) return;
    if (auto* swing = ball->GetComponent<Quorrel_BallController>()) {
        // The sign is opposite to the lane's: a ball starting at +spacing gets a negative
        // velocity. With a width of 20 its size is 6.6.
        swing->velocity = (s == 1 ? -kSwingShare : kSwingShare) * game->width;
        swing->move = true;
    }
}

void Quorrel_PlayerController::CreateCoin(Engine::Vector3 p) {
    const Quorrel_GameManager* game = Game();
    const Engine::GameObject* original = coin.Get();
    if (!game || !original) return;
    const float lanes[] = {0.0f, game->spacing, -game->spacing};
    const float lane = lanes[Engine::Random::RangeExclusive(0, 3)];
    // The coin lies 60 units beyond the row spawned on the same piece, so it may share a lane with
    // a ball without overlapping it.
    Engine::GameObject* made = Engine::Instantiate(*original, p + Engine::Vector3{lane, kItemHeight, kCoinAhead},
                                                   Engine::Quaternion::identity);
    made->SetActive(true);
    Bend(made);
    if (Engine::Material* material = OwnMaterial(made)) material->SetFloat("_CamColorDistModifier", kCoinColorDistance);
}

// Leaving Playing only clears isPlay; the coroutines keep running. Each entry into Playing creates
// one ball, keeping just the template's yaw, and starts one Curved loop.
void Quorrel_PlayerController::OnGameStateChanged(Quorrel_GameState newState, Quorrel_GameState) {
    if (newState != Quorrel_GameState::Playing) {
        isPlay = false;
        return;
    }
    isPlay = true;
    const Engine::GameObject* original = Quorrel_CharacterManager::SelectedTemplate();
    if (!original) return;
    const float yaw = original->GetTransform()->EulerAngles().y;
    Engine::GameObject* ball =
        Engine::Instantiate(*original, GetTransform()->Position(), Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    ball->SetActive(true);
    playerBall = Engine::Handle<Engine::GameObject>(ball);
    if (auto* controller = ball->GetComponent<Quorrel_PlayerBallController>()) {
        controller->scoreEffect = scoreEffect;
        controller->collisionEffect = collisionEffect;
    }
    if (ball->GetTransform()->ChildCount() > 0) {
        Engine::Transform* t = ball->GetTransform()->GetChild(0);
        t->GetGameObject()->SetActive(true);
        trail = Engine::Handle<Engine::GameObject>(t->GetGameObject());
        // Without a parent the trail no longer follows the ball's transform, and the ball's other
        // children move down one index. The handle stored above is how Die still finds it.
        t->SetParent(nullptr, true);
    }
    StartCoroutine(Curved());
}

Engine::Routine Quorrel_PlayerController::Curved() {
    // One loop for the pause and the drift, so the bend goes on for as long as the run lasts without nesting.
    while (true) {
        co_await Engine::Seconds(kBendPause);
        const float targetX = Engine::Random::Range(-kBendRange, kBendRange);
        const float targetY = Engine::Random::Range(-kBendRange, kBendRange);
        // Each drift starts from the offset reached so far, so the bend never jumps. From -1000 to
        // 500, a quarter of the way (5 s) gives -625.
        const float startX = offsetShaderX, startY = offsetShaderY;
        float elapsed = 0.0f;
        while (elapsed < kBendSeconds) {
            elapsed += Engine::Time::DeltaTime();
            // The clamp makes the last step end exactly on the target even when the frame runs
            // past the end.
            const float t = std::clamp(elapsed / kBendSeconds, 0.0f, 1.0f);
            offsetShaderX = startX + (targetX - startX) * t;
            offsetShaderY = startY + (targetY - startY) * t;
            co_await Engine::NextFrame();
        }
    }
}

void Quorrel_PlayerController::AddScore(Engine::Vector3 position, Engine::Transform* parent, int points) {
    const Engine::GameObject* original = addScore.Get();
    if (!original) return;
    Engine::GameObject* popup = Engine::Instantiate(*original);
    if (auto* text = popup->GetComponentInChildren<Engine::TextMesh>(true)) text->Text = "+" + std::to_string(points);
    Popup(popup, position, parent);
}

void Quorrel_PlayerController::AddCoin(Engine::Vector3 position, Engine::Transform* parent) {
    if (const Engine::GameObject* original = addCoin.Get()) Popup(Engine::Instantiate(*original), position, parent);
}

// The popup takes the camera's pitch, or 0 without a camera. `position` is in world space because
// it is set before the parent is.
void Quorrel_PlayerController::Popup(Engine::GameObject* popup, Engine::Vector3 position, Engine::Transform* parent) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const float pitch = camera ? camera->GetTransform()->EulerAngles().x : 0.0f;
    popup->GetTransform()->SetPositionAndRotation(position, Engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    popup->SetActive(true);
    if (parent) popup->GetTransform()->SetParent(parent, true);
    StartCoroutine(MoveAndFade(Engine::Handle<Engine::GameObject>(popup)));
}

Engine::Routine Quorrel_PlayerController::MoveAndFade(Engine::Handle<Engine::GameObject> popup) {
    Engine::GameObject* go = popup.Get();
    if (!go) co_return;
    // What fades, found once: its text and its pictures, each through its own colour.
    const Engine::Handle<Engine::TextMesh> text(go->GetComponentInChildren<Engine::TextMesh>(true));
    Engine::MeshRenderer* picture = go->GetComponentInChildren<Engine::MeshRenderer>(true);
    const std::shared_ptr<Engine::Material> paint = picture ? picture->GetMaterial() : nullptr;
    const Engine::Color textColor = text.Alive() ? text.Get()->Color : Engine::Color::white;
    const Engine::Color paintColor = paint ? paint->Color() : Engine::Color::white;
    const float startY = go->GetTransform()->LocalPosition().y;
    float elapsed = 0.0f;
    while (elapsed < kPopupSeconds) {
        go = popup.Get();
        if (!go) co_return;
        elapsed += Engine::Time::DeltaTime();
        Engine::Transform* t = go->GetTransform();
        Engine::Vector3 local = t->LocalPosition();
        local.y = startY + elapsed / kPopupSeconds;
        t->SetLocalPosition(local);
        const float alpha = 1.0f - elapsed / kPopupSeconds;
        if (Engine::TextMesh* label = text.Get()) label->Color.a = textColor.a * alpha;
        if (paint) paint->SetColor(Engine::Color{paintColor.r, paintColor.g, paintColor.b, paintColor.a * alpha});
        co_await Engine::NextFrame();
    }
    if ((go = popup.Get())) {
        go->GetTransform()->SetParent(nullptr, true);
        Engine::Destroy(go);
    }
}

void Quorrel_PlayerController::Die() {
    // A death ends the run once, however many fatal touches the same step brings.
    if (_dead) return;
    _dead = true;
    // The trail was detached from the ball, so it has to be hidden separately.
    if (Engine::GameObject* t = trail.Get()) t->SetActive(false);
    // Ends the spawn timer, the bend and the running popup fades. It comes before the event so
    // that a coroutine a listener starts here is not stopped with them.
    StopAllCoroutines();
    PlayerDied.Invoke();
}
