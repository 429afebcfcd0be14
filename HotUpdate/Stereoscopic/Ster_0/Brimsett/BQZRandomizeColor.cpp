/*
 * Draws one colour and sets it on the materials at and below the object; an empty list leaves them
 * as they are.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZRandomizeColor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"

namespace BrimsettGame {

void BQZRandomizeColor::Start() {
    if (colorList.empty()) return;
    // The upper bound is exclusive, so size() itself is not drawn as an index.
    const Engine::Color color =
        colorList[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(colorList.size())))];
    for (Engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<Engine::Renderer>()) {
        renderer->GetMaterial()->SetColor(color);
    }
}

}  // namespace BrimsettGame
