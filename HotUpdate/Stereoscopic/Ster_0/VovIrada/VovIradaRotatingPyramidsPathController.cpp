/*
 * Gives a pyramid one random scale for all three axes, which keeps its proportions, then passes a
 * random speed to its mover; a pyramid without that component is only scaled.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRotatingPyramidsPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPyramidController.h"

void VovIradaRotatingPyramidsPathController::Place(Engine::GameObject& pyramid) {
    const float s = Engine::Random::Range(minScale, maxScale);
    pyramid.GetTransform()->SetLocalScale({s, s, s});
    const float speed = Engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    if (auto* mover = pyramid.GetComponent<VovIradaPyramidController>()) mover->Rotate(speed);
}
