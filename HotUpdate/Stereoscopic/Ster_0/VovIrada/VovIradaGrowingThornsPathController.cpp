/*
 * Draws each thorn's values and hands them to the thorn's own component, which does the growing.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGrowingThornsPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaThornController.h"

void VovIradaGrowingThornsPathController::Place(Engine::GameObject& thorn) {
    const float distance = Engine::Random::Range(minDistance, maxDistance);
    const float s = Engine::Random::Range(minScale, maxScale);
    const float time = Engine::Random::Range(minScalingTime, maxScalingTime);
    // The upper bound is exclusive, so three curves give indices 0 to 2; an empty list has no
    // valid index and falls back to Liner.
    const VovIradaLerpType type =
        lerpTypes.empty()
            ? VovIradaLerpType::Liner
            : lerpTypes[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(lerpTypes.size())))];
    if (auto* mover = thorn.GetComponent<VovIradaThornController>()) mover->Grow(distance, {s, s, s}, time, type);
}
