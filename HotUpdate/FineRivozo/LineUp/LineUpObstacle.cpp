/*
 * Slides a block vertically by its signed speed times the frame time, from StartMoving until
 * StopMoving.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpObstacle.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"

void LineUpObstacle::StartMoving(float s) {
    // With s = 2, a block at y = 3 gets -2 and one at exactly 1 gets 2.
    speed = GetTransform()->Position().y > 1.0f ? -s : s;
    moving = true;
}

void LineUpObstacle::StopMoving() {
    moving = false;
}

void LineUpObstacle::Update() {
    if (!moving) return;
    if (const LineUpUIManager* ui = LineUpUIManager::Instance.Get(); ui && ui->gameState() == LineUpGameState::PAUSED) {
        return;
    }
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.y += speed * Engine::Time::DeltaTime();
    t->SetPosition(p);
}
