#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/EventHandlers.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ShownNumber.h"

namespace Engine {
class GridLayoutGroup;
class ScrollRect;
class Text;
}  // namespace Engine

// The environment list's scrolling: free and without inertia while dragged, and when the drag ends the content
// slides over `snapTime` to the nearest whole entry (halves to even, within the list), with the tick clip at the
// end. The entries stand in the content's one-row grid; the total coins show each frame.
class B_S_ScrollviewSnap : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    float snapTime = 0.3f;
    Engine::Handle<Engine::ScrollRect> scrollRect;
    Engine::Handle<Engine::GridLayoutGroup> contentGrid;
    Engine::Handle<Engine::Text> totalCoinsTxt;

    void Start() override;
    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // The entry a drag ending at content x `x` snaps to.
    int SnapIndex(float x) const;
    float Step() const;
    int Count() const;

private:
    Engine::Routine CRSnap(Engine::Vector3 target);

    Engine::RoutineHandle _snapRoutine;
    bool _snapping = false;
    B_S_ShownNumber _total;
};
