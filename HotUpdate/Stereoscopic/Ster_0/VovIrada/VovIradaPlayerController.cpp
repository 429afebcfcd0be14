/*
 * Takes the player through its states and moves it while it lives. The game manager's state event
 * leads to Prepare, Live or Die, while Update ramps the speed and steers only in the Living state.
 * A hit goes the other way: the trigger starts a routine that kills the player a frame later and
 * then reports game over. Prepare has to run before the others, because it looks up the renderer
 * and collider and creates the explosion they use.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterInfo.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"

#include <algorithm>
#include <cmath>

namespace {

using TarnwickGames::VovIradaServicesManager;
using TarnwickGames::VovIradaSoundManager;

// SetActive is called only on a real change, and an empty handle is ignored.
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

// Turns an angle of 0 to 360 into a signed tilt: 350 becomes -10, while 20 stays 20.
float Bank(float eulerZ) {
    return eulerZ > 180.0f ? eulerZ - 360.0f : eulerZ;
}

}  // namespace

// The latest player to wake takes over: an earlier one is destroyed at once, before Instance is
// pointed at this one.
void VovIradaPlayerController::Awake() {
    if (VovIradaPlayerController* earlier = Instance.Get(); earlier && earlier != this) {
        Engine::DestroyImmediate(earlier->GetGameObject());
    }
    Instance = Engine::Handle<VovIradaPlayerController>(this);
}

void VovIradaPlayerController::OnEnable() {
    // The listener holds a handle instead of a bare pointer, so an event that arrives after the
    // player is gone does nothing.
    _listener = VovIradaGameManager::GameStateChanged.Add(
        [h = Engine::Handle<VovIradaPlayerController>(this)](VovIradaGameState state) {
            if (VovIradaPlayerController* player = h.Get()) player->OnGameStateChanged(state);
        });
}

void VovIradaPlayerController::OnDisable() {
    VovIradaGameManager::GameStateChanged.Remove(_listener);
    _listener = 0;
}

void VovIradaPlayerController::OnGameStateChanged(VovIradaGameState state) {
    switch (state) {
        case VovIradaGameState::Prepare:
            Prepare();
            break;
        case VovIradaGameState::Playing:
            Live();
            break;
        case VovIradaGameState::Revive:
            Die();
            break;
        // Nothing to do here, because DieNextFrame runs Die before it reports game over.
        case VovIradaGameState::GameOver:
            break;
    }
}

void VovIradaPlayerController::SetPlayerState(VovIradaPlayerState state) {
    // Stored before the event is raised, so code called by the event already works with the new
    // state.
    _playerState = state;
    PlayerStateChanged.Invoke(state);
}

void VovIradaPlayerController::Prepare() {
    SetPlayerState(VovIradaPlayerState::Prepare);
    meshRender = Engine::Handle<Engine::MeshRenderer>(GetGameObject()->GetComponent<Engine::MeshRenderer>());
    meshCollider = Engine::Handle<Engine::MeshCollider>(GetGameObject()->GetComponent<Engine::MeshCollider>());
    const VovIradaCharacterManager* characters = VovIradaServicesManager::Characters();
    if (const Engine::GameObject* look = characters ? characters->SelectedTemplate() : nullptr) {
        const auto* lookFilter = look->GetComponent<Engine::MeshFilter>();
        const auto* lookRenderer = look->GetComponent<Engine::MeshRenderer>();
        // The same mesh goes to the filter and the collider, so the shape that is hit matches the
        // shape that is seen. Each part is copied only if both sides have it.
        if (auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>(); filter && lookFilter) {
            filter->SetSharedMesh(lookFilter->SharedMesh());
        }
        if (Engine::MeshCollider* collider = meshCollider.Get(); collider && lookFilter) {
            collider->SetSharedMesh(lookFilter->SharedMesh());
        }
        if (Engine::MeshRenderer* renderer = meshRender.Get(); renderer && lookRenderer) {
            renderer->SetSharedMaterial(lookRenderer->SharedMaterial());
        }
        if (const auto* info = look->GetComponent<VovIradaCharacterInfo>()) {
            const Engine::Transform* left = info->leftTrail.Get();
            const Engine::Transform* right = info->rightTrail.Get();
            if (Engine::GameObject* trail = lefTrail.Get(); trail && left) {
                trail->GetTransform()->SetLocalPosition(left->LocalPosition());
            }
            if (Engine::GameObject* trail = rightTrail.Get(); trail && right) {
                trail->GetTransform()->SetLocalPosition(right->LocalPosition());
            }
        }
    }
    // The speed is reset here and not in Live, so going back to Playing without a new Prepare
    // keeps the speed already reached.
    _movingSpeed = minForwardSpeed;
    if (const Engine::GameObject* original = playerExplodeTemplate.Get()) {
        Engine::GameObject* explode =
            Engine::Instantiate(*original, Engine::Vector3::zero, Engine::Quaternion::identity);
        // Kept inactive until Die moves it to the player and shows it.
        explode->SetActive(false);
        playerExplode = Engine::Handle<Engine::GameObject>(explode);
    }
    ShowLook(false);
}

void VovIradaPlayerController::ShowLook(bool shown) {
    // Only the renderer is switched off, not the whole object, so the player's routines can go on
    // while it is hidden.
    if (Engine::MeshRenderer* renderer = meshRender.Get()) renderer->SetEnabled(shown);
    Show(lefTrail, shown);
    Show(rightTrail, shown);
}

void VovIradaPlayerController::Live() {
    SetPlayerState(VovIradaPlayerState::Living);
    ShowLook(true);
    StartCoroutine(Blink());
    _ramping = true;
}

// The collider stays off while the player blinks, so nothing can hit it until the routine ends.
Engine::Routine VovIradaPlayerController::Blink() {
    if (Engine::MeshCollider* collider = meshCollider.Get()) collider->SetEnabled(false);
    float t = 0.0f;
    float turn = 1.0f;
    while (t < flashingTime) {
        t += Engine::Time::DeltaTime();
        // The sign of turn flips on each pass: the first pass hides the player, the second shows
        // it, and so on.
        if (Engine::MeshRenderer* renderer = meshRender.Get()) renderer->SetEnabled(turn <= 0.0f);
        turn = -turn;
        co_await Engine::Seconds(kBlinkSeconds);
    }
    // The loop may end on a hidden pass, so the renderer is switched on whatever the last turn
    // was.
    if (Engine::MeshRenderer* renderer = meshRender.Get()) renderer->SetEnabled(true);
    if (Engine::MeshCollider* collider = meshCollider.Get()) collider->SetEnabled(true);
}

void VovIradaPlayerController::Update() {
    if (_playerState != VovIradaPlayerState::Living) return;
    // Ramping comes before steering, so a raised speed already counts in this frame's forward
    // move.
    if (_ramping) RampSpeed();
    Steer();
}

void VovIradaPlayerController::RampSpeed() {
    // The cap is tested first: a step that went past the maximum is brought back on the next call,
    // and ramping then stops until Live starts it again.
    if (_movingSpeed >= maxForwardSpeed) {
        _movingSpeed = maxForwardSpeed;
        _ramping = false;
        return;
    }
    const TarnwickGames::VovIradaScoreManager* score = VovIradaServicesManager::Score();
    if (!score || distanceToIncreaseForwardSpeed <= 0) return;
    const int points = score->Score;
    // A score stays the same over several frames, so oldScore keeps one multiple from counting
    // twice. With a distance of 100, reaching 200 raises the speed once, and later frames at 200
    // change nothing.
    if (points % distanceToIncreaseForwardSpeed == 0 && static_cast<float>(points) != oldScore) {
        _movingSpeed += forwardSpeedIncreaseAmount;
        oldScore = static_cast<float>(points);
    }
}

void VovIradaPlayerController::Steer() {
    Engine::Transform* t = GetTransform();
    const float dt = Engine::Time::DeltaTime();
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (pointer.held) {
        // Ends a roll back still under way, which would otherwise fight the new tilt.
        stopFixRotation = true;
        const Engine::Camera* camera = Engine::Camera::Main();
        // The pointer's place across the view, from 0 at the left to 1 at the right. Without a
        // camera it is taken from the screen width, kept at 1 or more to avoid dividing by zero.
        const float v = camera ? camera->ScreenToViewportPoint({pointer.position.x, pointer.position.y, 0.0f}).x
                               : pointer.position.x / std::max(1.0f, static_cast<float>(Engine::Screen::Width()));
        Engine::Vector3 angles = t->EulerAngles();
        const float bank = Bank(angles.z);
        Engine::Vector3 position = t->Position();
        if (v < 0.5f) {
            // The limit is tested before the step, so x is set to the limit on the frame after it
            // is reached or passed.
            if (position.x > limitLeft) {
                position.x -= movingLeftAndRightSpeed * dt;
            } else {
                position.x = limitLeft;
            }
            t->SetPosition(position);
            // The signed tilt is compared, not the raw angle: at 350 the tilt is -10, still below
            // a limit of 30, so the player keeps turning instead of snapping to 30.
            if (bank < limitZAngle) {
                angles.z += turingSpeed * dt;
                t->SetEulerAngles(angles);
            } else {
                t->SetEulerAngles({0.0f, 0.0f, limitZAngle});
            }
        } else {
            if (position.x < limitRight) {
                position.x += movingLeftAndRightSpeed * dt;
            } else {
                position.x = limitRight;
            }
            t->SetPosition(position);
            if (bank > -limitZAngle) {
                angles.z -= turingSpeed * dt;
                t->SetEulerAngles(angles);
            } else {
                t->SetEulerAngles({0.0f, 0.0f, -limitZAngle});
            }
        }
    }
    if (pointer.up) StartCoroutine(RollBack());
    // Runs on each living frame, touched or not. The position is read again to keep the sideways
    // step, and the world's forward axis keeps the tilt out of the direction.
    t->SetPosition(t->Position() + Engine::Vector3::forward * (_movingSpeed * dt));
}

Engine::Routine VovIradaPlayerController::RollBack() {
    stopFixRotation = false;
    const float start = GetTransform()->EulerAngles().z;
    // Picks the shorter way to level: 350 goes up to 360, while 20 goes down to 0. Heading for 0
    // from 350 would roll the player almost all the way round.
    const float end = Bank(start) < 0.0f ? 360.0f : 0.0f;
    float t = 0.0f;
    while (!stopFixRotation && t < kRollBackSeconds) {
        t += Engine::Time::DeltaTime();
        // The angles are read afresh each frame and only z is replaced, so x and y are left as
        // they are.
        Engine::Vector3 angles = GetTransform()->EulerAngles();
        angles.z = start + (end - start) * std::clamp(t / kRollBackSeconds, 0.0f, 1.0f);
        GetTransform()->SetEulerAngles(angles);
        co_await Engine::NextFrame();
    }
}

void VovIradaPlayerController::OnTriggerEnter(Engine::Collider& other) {
    if (_dying || _playerState != VovIradaPlayerState::Living || !other.GetGameObject()->CompareTag("Finish")) return;
    // Several obstacles may report in one step: the death is taken once.
    _dying = true;
    StartCoroutine(DieNextFrame());
}

Engine::Routine VovIradaPlayerController::DieNextFrame() {
    co_await Engine::NextFrame();
    // Die comes first, so listeners to the game over state find the player already dead and its
    // explosion started.
    Die();
    if (VovIradaGameManager* game = VovIradaGameManager::Instance.Get()) game->GameOver();
}

void VovIradaPlayerController::Die() {
    // The Revive state also calls Die, often after a hit has already done so; without this check
    // the sound and the explosion would play again.
    if (_playerState == VovIradaPlayerState::Die) return;
    SetPlayerState(VovIradaPlayerState::Die);
    _ramping = false;
    VovIradaSoundManager::Play(&VovIradaSoundManager::gameOver);
    if (Engine::GameObject* explode = playerExplode.Get()) {
        // Moved before it is shown, so it appears where the player died.
        explode->GetTransform()->SetPosition(GetTransform()->Position());
        explode->SetActive(true);
        if (auto* particles = explode->GetComponent<Engine::ParticleSystem>()) particles->Play();
        StartCoroutine(HideExplosion());
    }
    ShowLook(false);
}

Engine::Routine VovIradaPlayerController::HideExplosion() {
    const Engine::GameObject* explode = playerExplode.Get();
    const auto* particles = explode ? explode->GetComponent<Engine::ParticleSystem>() : nullptr;
    // Waits for the particles' start lifetime, or no time without a particle system. The handle is
    // resolved again afterwards because the explosion may be gone by then.
    co_await Engine::Seconds(particles ? particles->StartLifetime : 0.0f);
    if (Engine::GameObject* g = playerExplode.Get()) g->SetActive(false);
}
