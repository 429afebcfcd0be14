/*
 * Finds the event camera for a pointer's press or current hit by going from the hit graphic to its
 * canvas, giving null when either is missing.
 */
#include "Engine/UI/PointerEventData.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {
namespace {
const Camera* CameraOf(const RaycastResult& r) {
    Graphic* g = r.Graphic.Get();
    Canvas* c = g ? g->Canvas() : nullptr;
    return c ? c->EventCamera() : nullptr;
}
}  // namespace

const Camera* PointerEventData::PressEventCamera() const {
    return CameraOf(PointerPressRaycast);
}
const Camera* PointerEventData::EnterEventCamera() const {
    return CameraOf(PointerCurrentRaycast);
}

}  // namespace Engine
