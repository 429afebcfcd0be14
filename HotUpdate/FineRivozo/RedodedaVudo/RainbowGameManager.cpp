/*
 * Drives a run of the platform jumper: builds the scene, reads the held pointer, freezes bodies
 * during a pause and ends the run when the player leaves the view. The UI manager's gameState
 * decides what Update does, and started and inAir split a press into beginning the run or jumping.
 * CreateScene prepares the player and first platform, and RestartGame clears the old platforms
 * before calling it again. The score manager is told when counting starts and stops.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using State = RainbowGameState;

// With no UI manager the state reads as MENU, so Update and GameOver do nothing.
State CurrentState() {
    const RainbowUIManager* ui = RainbowUIManager::Instance.Get();
    return ui ? ui->gameState : State::MENU;
}

}  // namespace

bool RainbowGameManager::HasLooks() {
    return UtilityTool::ScenesUtility::GetActiveScene().find(kLooksWord) != std::string::npos;
}

void RainbowGameManager::Start() {
    if (!camObject.Alive()) {
        if (Engine::Camera* camera = Engine::Camera::Main()) camObject = Engine::Handle(camera->GetGameObject());
    }
    if (const Engine::GameObject* cam = camObject.Get()) {
        if (const auto* camera = cam->GetComponent<Engine::Camera>()) {
            // The screen's top right corner minus the camera's position gives half the view, not
            // all of it: a corner at (3, 5) seen from (0, 0) stores 3 and 5.
            const Engine::Vector3 corner = camera->ScreenToWorldPoint(
                {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), 0.0f});
            screenSize = {corner.x - cam->GetTransform()->Position().x, corner.y - cam->GetTransform()->Position().y};
        }
    }
}

// Centres the camera at x = 0, which the side limits in Update rely on, and resets the counters
// before the first platform is made. That platform is no new line, so lineNumber is raised by hand
// to 1.
void RainbowGameManager::CreateScene() {
    if (Engine::GameObject* cam = camObject.Get()) cam->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    lineNumber = 0;
    inAir = false;
    SetUpPlayer();
    CreateObstacle(false, {0.0f, 0.0f}, DrawSpeed(true), DrawWidth());
    ++lineNumber;
}

void RainbowGameManager::SetUpPlayer() {
    const bool looks = HasLooks();
    // One draw indexes the colour, the player sprite and, with looks, the start platform sprite,
    // so they match. Each use checks its own list's size, and a list that is too short leaves its
    // default or present value.
    const int a = Engine::Random::RangeExclusive(0, kLooks);
    Engine::Color colour = Engine::Color::white;
    if (looks) {
        if (static_cast<size_t>(a) < colorTable.size()) colour = colorTable[static_cast<size_t>(a)];
    } else {
        colour = DrawTint();
    }
    started = false;
    ShowPlayer(true);
    if (Engine::GameObject* t = trail.Get()) {
        if (auto* renderer = t->GetComponent<Engine::TrailRenderer>()) renderer->GetMaterial()->SetColor(colour);
        t->SetActive(false);
    }
    if (Engine::GameObject* p = player.Get()) {
        auto* renderer = p->GetComponent<Engine::SpriteRenderer>();
        if (renderer && static_cast<size_t>(a) < PlayerSprites.size()) {
            renderer->SetSprite(PlayerSprites[static_cast<size_t>(a)]);
        }
        // White leaves the chosen sprite's own colours unchanged; otherwise the sprite is tinted
        // by the drawn colour.
        if (renderer) renderer->SetColor(looks ? Engine::Color::white : colour);
        p->GetTransform()->SetPosition({0.0f, -1.8f, 0.0f});
        if (Engine::Rigidbody2D* body = playerRigidbody2D.Get()) body->SetVelocity({0.0f, 0.0f});
    }
    if (Engine::GameObject* start = startPlatform.Get()) {
        const bool low = UtilityTool::ScenesUtility::GetActiveScene().find(kLowStartWord) != std::string::npos;
        start->GetTransform()->SetPosition({0.0f, low ? -2.6f : -2.5f, 0.0f});
        start->SetActive(true);
        if (auto* renderer = start->GetComponent<Engine::SpriteRenderer>()) {
            if (looks && static_cast<size_t>(a) < PlatformSprites.size()) {
                renderer->SetSprite(PlatformSprites[static_cast<size_t>(a)]);
            } else if (!looks) {
                // This is a fresh draw, so the start platform may differ in colour from the
                // player.
                renderer->SetColor(DrawTint());
            }
        }
    }
}

Engine::Color RainbowGameManager::DrawTint() const {
    // The pair draw needs two entries, so a shorter table falls back to white.
    if (colorTable.size() < 2) return Engine::Color::white;
    return ArcadePaint::PairDraw(colorTable[0], colorTable[1]);
}

float RainbowGameManager::DrawWidth() const {
    return Engine::Random::Range(minObstacleWidth, maxObstacleWidth);
}

// The sign carries the direction: with limits 1.5 and 2.5, right gives 1.5 to 2.5 and left gives
// -2.5 to -1.5.
float RainbowGameManager::DrawSpeed(bool right) const {
    return right ? Engine::Random::Range(minHorizontalSpeed, maxHorizontalSpeed)
                 : Engine::Random::Range(-maxHorizontalSpeed, -minHorizontalSpeed);
}

// Returns null when the template is gone, so callers that use the result must check it. The
// template needs a RainbowObstacle, as the clone's is used without a check.
RainbowObstacle* RainbowGameManager::CreateObstacle(bool newLine, Engine::Vector2 position, float speed, float width) {
    const Engine::GameObject* original = obstacleTemplate.Get();
    if (!original) return nullptr;
    // ClearScene and SetBodies find platforms as children of ObstaclesParent, so new ones belong
    // under it.
    Engine::GameObject* go =
        Engine::Instantiate(*original, ObstaclesParent.Alive() ? ObstaclesParent->GetTransform() : nullptr);
    go->SetActive(true);
    auto* obstacle = go->GetComponent<RainbowObstacle>();
    std::shared_ptr<Engine::Sprite> sprite;
    if (!PlatformSprites.empty()) {
        sprite = PlatformSprites[static_cast<size_t>(
            Engine::Random::RangeExclusive(0, static_cast<int>(PlatformSprites.size())))];
    }
    obstacle->InitOBstacle(sprite, newLine, position, speed, screenSize.x, screenSize.y, minHorizontalGap,
                           maxHorizontalGap, verticalGapBetweenLines, width);
    lastObstacle = Engine::Handle<Engine::GameObject>(go);
    return obstacle;
}

void RainbowGameManager::ClearScene() {
    if (Engine::GameObject* parent = ObstaclesParent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) Engine::Destroy(child->GetGameObject());
    }
    started = false;
}

// Called every frame in play or pause, which also catches platforms added since the last call.
// Comparing types first avoids setting a body to the type it already has.
void RainbowGameManager::SetBodies(bool moving) {
    const Engine::RigidbodyType2D type = moving ? Engine::RigidbodyType2D::Dynamic : Engine::RigidbodyType2D::Static;
    if (Engine::GameObject* parent = ObstaclesParent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) {
            if (auto* body = child->GetGameObject()->GetComponent<Engine::Rigidbody2D>();
                body && body->BodyType() != type) {
                body->SetBodyType(type);
            }
        }
    }
    if (Engine::Rigidbody2D* body = playerRigidbody2D.Get(); body && body->BodyType() != type) body->SetBodyType(type);
}

void RainbowGameManager::Update() {
    const State state = CurrentState();
    if (state == State::PAUSED) {
        SetBodies(false);
        return;
    }
    if (state != State::PLAYING) return;
    SetBodies(true);
    // A frame on a button ends here, so it neither starts the run, jumps nor reaches the bounds
    // check.
    if (RainbowUIManager::IsButton()) return;
    RainbowUIManager* ui = RainbowUIManager::Instance.Get();
    if (Engine::Input::Primary().held) {
        // The first held frame only begins the run; a jump can come from the next frame on if the
        // pointer is still held.
        if (!started) {
            started = true;
            if (HasLooks()) {
                if (Engine::GameObject* t = trail.Get()) t->SetActive(true);
            }
            if (RainbowScoreManager* score = scoreManager.Get()) score->StartCounting();
            if (Engine::GameObject* start = startPlatform.Get()) start->SetActive(false);
        } else if (!inAir) {
            if (Engine::Rigidbody2D* body = playerRigidbody2D.Get()) {
                // Clearing the velocity first gives each jump the same push, whatever speed the
                // player had. inAir then blocks another jump until it is cleared.
                body->SetVelocity({0.0f, 0.0f});
                body->AddForce({0.0f, kJumpForce});
            }
            if (ui) ui->Play(ui->jump);
            inAir = true;
        }
    }
    const Engine::GameObject* p = player.Get();
    const Engine::GameObject* cam = camObject.Get();
    if (!p || !cam) return;
    const Engine::Vector3 at = p->GetTransform()->Position();
    const float camY = cam->GetTransform()->Position().y;
    // The lower limit follows the camera: at height 4 with half height 5, the run ends below -1.
    // The side limits are measured from world x = 0, as the camera follow changes only y.
    if (at.y < camY - screenSize.y || at.x > screenSize.x || at.x < -screenSize.x) GameOver();
}

void RainbowGameManager::GameOver() {
    // Only a run in PLAYING can end, so calls in any other state have no effect.
    if (CurrentState() != State::PLAYING) return;
    RainbowUIManager* ui = RainbowUIManager::Instance.Get();
    RainbowScoreManager* score = scoreManager.Get();
    if (score) score->StopCounting();
    if (ui) {
        ui->Play(ui->gameOver);
        ui->ShowGameOver();
    }
    ShowPlayer(false);
    if (score) score->UpdateScoreGameover();
}

// Hiding takes the trail along, but showing does not bring it back; in the looks scene the first
// press does that.
void RainbowGameManager::ShowPlayer(bool shown) {
    if (Engine::GameObject* p = player.Get()) p->SetActive(shown);
    if (!shown) {
        if (Engine::GameObject* t = trail.Get()) t->SetActive(false);
    }
}

void RainbowGameManager::RestartGame() {
    ShowPlayer(false);
    // Clearing has to come before CreateScene, or the new first platform would be destroyed with
    // the old ones. CreateScene also shows the player again, back at its starting place.
    ClearScene();
    CreateScene();
    if (RainbowScoreManager* score = scoreManager.Get()) score->ResetCurrentScore();
    started = false;
    if (RainbowUIManager* ui = RainbowUIManager::Instance.Get()) ui->ShowGameplay();
}
