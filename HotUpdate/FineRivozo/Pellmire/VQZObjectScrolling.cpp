/*
 * Slides a wall's texture along its v axis to give the feel of movement, and tints the wall once
 * when it is enabled. Scrolling waits for the controller's static playingMode and stops on its
 * IsPause flag.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZObjectScrolling.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"

#include <algorithm>
#include <cmath>

namespace Pellmire {

void VQZObjectScrolling::OnEnable() {
    if (!_renderer.Alive()) _renderer = Engine::Handle<Engine::Renderer>(GetComponent<Engine::Renderer>());
    const ArcadeMode mode = VQZUIController::Modes().PickActive();
    Engine::Renderer* renderer = _renderer.Get();
    if (!renderer || mode.IsPlain()) return;
    renderer->GetMaterial()->SetColor(VQZUIController::DrawPaint(mode));
}

void VQZObjectScrolling::Update() {
    const VQZUIController* ui = VQZUIController::Instance.Get();
    Engine::Renderer* renderer = _renderer.Get();
    if (!renderer || !VQZUIController::playingMode || (ui && ui->IsPause)) return;
    // Keeping just the fraction holds the offset within one texture repeat: 7 s at speed 0.5 gives
    // 3.5, so the offset is 0.5.
    const float run = Engine::Time::GameTime() * scrollSpeed;
    const float offset = std::clamp(run - std::floor(run), 0.0f, 1.0f);
    renderer->GetMaterial()->SetMainTextureOffset({0.0f, offset});
}

}  // namespace Pellmire
