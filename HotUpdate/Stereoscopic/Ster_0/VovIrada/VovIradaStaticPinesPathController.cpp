#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaStaticPinesPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"

void VovIradaStaticPinesPathController::Place(Engine::GameObject& pine) {
    const float s = Engine::Random::Range(minPineScale, maxPineScale);
    pine.GetTransform()->SetLocalScale({s, s, s});
    pine.GetTransform()->SetEulerAngles({0.0f, WholeDegree(), 0.0f});
}
