/*
 * Turns a free sideways drag into a stop at a whole entry. Start sizes the content from its grid,
 * OnEndDrag converts the content's x into an entry index and starts CRSnap, and OnBeginDrag
 * cancels a slide that is still running.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ScrollviewSnap.h"

#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kRow = -60.0f;
}

// Cell width plus gap, for example 800 + 100 = 900. It is 0 without a grid, and SnapIndex checks
// for that before dividing.
float B_S_ScrollviewSnap::Step() const {
    const Engine::GridLayoutGroup* grid = contentGrid.Get();
    return grid ? grid->CellSize().x + grid->Spacing().x : 0.0f;
}

int B_S_ScrollviewSnap::Count() const {
    const Engine::GridLayoutGroup* grid = contentGrid.Get();
    return grid ? grid->GetTransform()->ChildCount() : 0;
}

// The content moves left as later entries come in, hence -x: at a step of 900, x = -1300 gives
// 1.44 and so entry 1, while x = -3600 gives 4, held to 3 in a list of four.
int B_S_ScrollviewSnap::SnapIndex(float x) const {
    const float step = Step();
    if (step <= 0.0f || Count() == 0) return 0;
    return std::clamp(Felmoor::RunnerCount::RoundHalfToEven(-x / step), 0, Count() - 1);
}

void B_S_ScrollviewSnap::Start() {
    Engine::ScrollRect* scroll = scrollRect.Get();
    const Engine::GridLayoutGroup* grid = contentGrid.Get();
    if (!scroll || !grid) return;
    scroll->Movement = Engine::ScrollRect::MovementType::Unrestricted;
    scroll->Inertia = false;
    auto* content = static_cast<Engine::RectTransform*>(grid->GetTransform());
    const float n = static_cast<float>(Count());
    content->SetAnchoredPosition({0.0f, kRow});
    // The width is the offset of the last entry: four cells of 800 with gaps of 100 give 2400 +
    // 300 = 2700.
    content->SetSizeDelta({grid->CellSize().x * (n - 1.0f) + grid->Spacing().x * (n - 1.0f), 0.0f});
}

void B_S_ScrollviewSnap::Update() {
    _total.Show(totalCoinsTxt.Get(), B_S_ShownNumber::TotalCoins());
}

void B_S_ScrollviewSnap::OnBeginDrag(Engine::PointerEventData&) {
    // A slide left running would keep writing the position against the drag.
    if (_snapping) StopCoroutine(_snapRoutine);
    _snapping = false;
}

void B_S_ScrollviewSnap::OnEndDrag(Engine::PointerEventData&) {
    const Engine::GridLayoutGroup* grid = contentGrid.Get();
    if (!grid) return;
    const int i = SnapIndex(grid->GetTransform()->LocalPosition().x);
    _snapping = true;
    _snapRoutine = StartCoroutine(CRSnap({-static_cast<float>(i) * Step(), kRow, 0.0f}));
}

Engine::Routine B_S_ScrollviewSnap::CRSnap(Engine::Vector3 target) {
    Engine::Transform* content = contentGrid->GetTransform();
    const Engine::Vector3 start = content->LocalPosition();
    float elapsed = 0.0f;
    while (elapsed < snapTime) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // The grid may have gone during the wait, and `content` with it, so it is checked before
        // each write.
        if (!contentGrid) co_return;
        // The clamp makes an overlong last frame land exactly on the target.
        content->SetLocalPosition(start + (target - start) * Engine::Mathf::Clamp01(elapsed / snapTime));
    }
    _snapping = false;
    B_S_ServicesManager::Play(&B_S_SoundManager::tick);
}
