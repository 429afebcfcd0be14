/*
 * Moves one bar of a pair in a straight line: SetSpeed stores the partner and a velocity, which
 * Update applies during play before the manager checks the bar's range.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"

void FingertipEscapeObstacle::SetSpeed(int direction, FingertipEscapeObstacle* partner, bool /*isCircle*/) {
    group = Engine::Handle<FingertipEscapeObstacle>(partner);
    FingertipEscapeGameManager* manager = FingertipEscapeGameManager::Instance.Get();
    // Copied at this call, so a later change of ObstacleSpeed reaches the bar only through another
    // SetSpeed; at 2, direction 2 gives (0, -2, 0).
    const float v = manager ? manager->ObstacleSpeed : 0.0f;
    switch (direction) {
        case 0:
            Speed = {v, 0.0f, 0.0f};
            break;
        case 1:
            Speed = {-v, 0.0f, 0.0f};
            break;
        case 2:
            Speed = {0.0f, -v, 0.0f};
            break;
        case 3:
            Speed = {0.0f, v, 0.0f};
            break;
        default:
            Speed = Engine::Vector3::zero;
            break;
    }
}

void FingertipEscapeObstacle::Update() {
    FingertipEscapeGameManager* manager = FingertipEscapeGameManager::Instance.Get();
    if (!manager || manager->CurrentState() != FingertipEscapeGameState::Playing) return;
    Engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + Speed * Engine::Time::DeltaTime());
    // Comes after the move so that the range test sees this frame's position.
    manager->CalculateRangeToReturn(1, GetGameObject());
}
