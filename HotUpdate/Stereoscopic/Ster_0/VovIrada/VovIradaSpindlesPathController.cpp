#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSpindlesPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSpindleController.h"

void VovIradaSpindlesPathController::Place(Engine::GameObject& spindle) {
    const float s = Engine::Random::Range(minScale, maxScale);
    spindle.GetTransform()->SetLocalScale({s, s, s});
    const float speed = Engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    if (auto* mover = spindle.GetComponent<VovIradaSpindleController>()) mover->Rotate(speed);
}
