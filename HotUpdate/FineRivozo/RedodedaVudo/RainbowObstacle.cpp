/*
 * Runs one moving platform and through it the endless supply of platforms. The game manager
 * creates an obstacle and InitOBstacle gives it place, speed and limits; Update then keeps it
 * moving, asks the manager for a new row above and a successor behind, and removes the platform
 * when it is out of view. createdNewLine and createdNew hold back repeated creation, and the row
 * flag is passed on to the successor so that one row asks for the next row once.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"

void RainbowObstacle::InitOBstacle(const std::shared_ptr<Engine::Sprite>& sprite, bool newLine,
                                   Engine::Vector2 position, float speed, float screenWidthIn, float screenHeightIn,
                                   float minGapIn, float maxGapIn, float verticalGapIn, float widthIn) {
    GetTransform()->SetPosition({position.x, position.y, 0.0f});
    obstacleSpeed = speed;
    screenWidth = screenWidthIn;
    screenHeight = screenHeightIn;
    minGap = minGapIn;
    maxGap = maxGapIn;
    verticalGap = verticalGapIn;
    width = widthIn;
    createdNewLine = newLine;
    if (!obstacleRigidbody2D.Alive()) obstacleRigidbody2D = Engine::Handle(GetComponent<Engine::Rigidbody2D>());
    // Sliced drawing lets the sprite stretch to the drawn width through its size. Without a sprite
    // the renderer keeps the one it had, and a tint is drawn only when HasLooks is false.
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) {
        if (sprite) renderer->SetSprite(sprite);
        renderer->DrawMode = Engine::SpriteDrawMode::Sliced;
        renderer->SetSize({width, 1.0f});
        if (!RainbowGameManager::HasLooks()) {
            if (const RainbowGameManager* game = RainbowGameManager::Instance.Get())
                renderer->SetColor(game->DrawTint());
        }
    }
    // The collider gets the same size as the picture, so the player lands on just what is shown.
    if (auto* box = GetComponent<Engine::BoxCollider2D>()) box->SetSize({width, 1.0f});
}

void RainbowObstacle::Update() {
    const RainbowUIManager* ui = RainbowUIManager::Instance.Get();
    RainbowGameManager* game = RainbowGameManager::Instance.Get();
    // While paused nothing is created or removed, as both depend on positions read below.
    if (!game || (ui && ui->gameState == RainbowGameState::PAUSED)) return;
    if (Engine::Rigidbody2D* body = obstacleRigidbody2D.Get();
        body && body->BodyType() != Engine::RigidbodyType2D::Static) {
        // Set anew each frame, because a landing player can change the speed of a dynamic body.
        body->SetVelocity({obstacleSpeed, 0.0f});
    }
    const Engine::Vector3 p = GetTransform()->Position();
    const float camY = game->camObject.Alive() ? game->camObject->GetTransform()->Position().y : 0.0f;

    if (!createdNewLine && p.y < camY + screenHeight) {
        createdNewLine = true;
        // A living successor was made with the flag still false and will ask for the row itself,
        // so this platform only marks its part as done.
        if (!nextObstacle.Alive()) {
            const bool right = game->lineNumber % 2 == 0;
            game->CreateObstacle(false, {0.0f, p.y + game->obstacleHeight + verticalGap}, game->DrawSpeed(right),
                                 game->DrawWidth());
            ++game->lineNumber;
        }
    }

    if (!createdNew) {
        const bool left = obstacleSpeed < 0.0f;
        // The centre has passed the edge at which this platform enters, so there is room for the
        // next one behind it.
        if ((left && p.x < screenWidth) || (!left && p.x > -screenWidth)) {
            const float newWidth = game->DrawWidth();
            const float gap = Engine::Random::Range(minGap, maxGap);
            // Half of each width is added because positions are centres. Moving left from x 2 with
            // gap 1.5 and widths 2 and 3, the next centre is 2 + 1.5 + 1 + 1.5 = 6.
            const float x =
                left ? p.x + gap + width / 2.0f + newWidth / 2.0f : p.x - gap - width / 2.0f - newWidth / 2.0f;
            RainbowObstacle* next = game->CreateObstacle(createdNewLine, {x, p.y}, obstacleSpeed, newWidth);
            nextObstacle = Engine::Handle<RainbowObstacle>(next);
            createdNew = true;
        }
    }

    // The trailing edge counts, not the centre: with width 2 and screenWidth 3, a platform moving
    // left goes once x is below -4.
    const bool gone = obstacleSpeed < 0.0f ? p.x + width / 2.0f < -screenWidth : p.x - width / 2.0f > screenWidth;
    if (gone || p.y < camY - screenHeight) Engine::Destroy(GetGameObject());
}

void RainbowObstacle::OnCollisionEnter2D(const Engine::Collision2D&) {
    if (RainbowGameManager* game = RainbowGameManager::Instance.Get()) game->inAir = false;
}
