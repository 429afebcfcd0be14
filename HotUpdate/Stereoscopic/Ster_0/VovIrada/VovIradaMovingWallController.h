#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class MeshRenderer;
}

// A wall that slides until its near side meets the first limit, then swings between there and the other limit,
// each leg lasting the first leg's time.
class VovIradaMovingWallController : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> render;

    void OnCloned(const Engine::CloneMap& map) override;
    void Move(Engine::Vector3 limitLeft, Engine::Vector3 limitRight, float speed);

private:
    Engine::Routine MoveLeftFirst(Engine::Vector3 limitLeft, Engine::Vector3 limitRight, float speed);
    Engine::Routine MoveRightFirst(Engine::Vector3 limitLeft, Engine::Vector3 limitRight, float speed);
    // The first leg toward `first` (sign -1: to the left), then swings toward `other` and back, without end. One
    // routine for all the legs, so a swing starts nothing new.
    Engine::Routine Swinging(Engine::Vector3 first, Engine::Vector3 other, float sign, float speed);
    // The end of a leg from `start` that stops with the wall's near side at `limit`.
    Engine::Vector3 LegEnd(Engine::Vector3 start, Engine::Vector3 limit, float sign) const;
    float Width() const;
};
