#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaStaticRocksPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"

void VovIradaStaticRocksPathController::Place(Engine::GameObject& rock) {
    const float x = Engine::Random::Range(minScaleX, maxScaleX);
    const float y = Engine::Random::Range(minScaleY, maxScaleY);
    const float z = Engine::Random::Range(minScaleZ, maxScaleZ);
    rock.GetTransform()->SetLocalScale({x, y, z});
}
