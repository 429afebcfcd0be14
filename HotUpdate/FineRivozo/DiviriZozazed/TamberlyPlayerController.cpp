/*
 * Moves the ball, counts the score and reacts to collisions. Update does nothing while the game
 * controller's static flags say game over or paused; otherwise it adds points, then smooths the
 * position towards the pointer and clamps it. A wall hit sets the game-over flag that stops the
 * following updates.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collision.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"

#include <algorithm>
#include <string>

namespace Tamberly {
namespace {

const Engine::StaticResetEntry kReset([] { TamberlyPlayerController::playerScore = 0; });

}  // namespace

void TamberlyPlayerController::Awake() {
    // The score is static and would otherwise carry over when the scene is loaded again.
    playerScore = 0;
    Engine::DeviceServices& device = Engine::Device::Current();
    device.SetSleepTimeout(Engine::DeviceServices::SleepNever);
    device.SetTargetFrameRate(60);
}

bool TamberlyPlayerController::Follows() const {
    return Engine::Device::Current().DeviceType() != "Handheld" || Engine::Input::TouchCount() > 0;
}

void TamberlyPlayerController::Update() {
    using Game = TamberlyGameController;
    if (Game::gameOver || Game::isPaused) return;
    playerScore += Game::PointsPerFrame(Game::currentLevel);
    if (Engine::Text* text = scoreTextDynamic.Get()) text->SetText(std::to_string(playerScore));
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera && Follows()) {
        const Engine::Vector2 pointer = Engine::Input::Primary().position;
        // The finger offset is in screen pixels, so it is added before the conversion to world
        // units.
        screenToWorldVector = camera->ScreenToWorldPoint({pointer.x, pointer.y + fingerOffset, kPointDepth});
        const float dt = Engine::Time::DeltaTime();
        // SmoothDamp keeps its running velocity in xVelocity and zVelocity between frames, so
        // these must not be reset while the ball follows.
        p.x = Engine::Mathf::SmoothDamp(p.x, screenToWorldVector.x, xVelocity, followSpeedDelay, dt);
        p.z = Engine::Mathf::SmoothDamp(p.z, screenToWorldVector.z, zVelocity, followSpeedDelay, dt);
    }
    // Height and limits are applied on frames without a finger too, so a push from a collision
    // cannot carry the ball off the floor.
    p.y = kHeight;
    p.z = std::clamp(p.z, kMinZ, kMaxZ);
    p.x = std::clamp(p.x, -kMaxX, kMaxX);
    t->SetPosition(p);
}

void TamberlyPlayerController::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.GameObject;
    if (!other) return;
    if (other->Name() == kMazeWall) {
        TamberlyGameController::gameOver = true;
    } else if (other->Name().find("EnemyBall") != std::string::npos) {
        Engine::Destroy(other);
    }
}

}  // namespace Tamberly
