/*
 * Converts between screen pixels and the plane of a UI rectangle, and hit-tests rectangles on the
 * screen. Point queries build a ray from the pixel, cut it with the rect's plane and, for the
 * local form, take the hit through the rect's inverse transform. Hit tests go the other way: the
 * world corners are projected to the screen and the point is tested against that quad, so a
 * rotated rect is judged by its projected shape.
 */
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace Engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (!camera) return Ray(Vector3{screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward);
    return camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The normal's sign does not matter: it enters both the numerator and the denominator of t and
    // cancels.
    const Vector3 normal = rect->Rotation() * Vector3::back;
    const Vector3 origin = rect->Position();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-8f) return false;
    // A line, not a half-line: overlay rects may sit at any z.
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    // The hit lies in the rect's plane, so local z is zero up to rounding and can be dropped.
    localPoint = {local.x, local.y};
    return true;
}

std::array<Vector2, 4> RectTransformUtility::ScreenCorners(const RectTransform* rect, const Camera* camera) {
    // rect must not be null here; RectangleContainsScreenPoint checks it before calling.
    const std::array<Vector3, 4> w = rect->GetWorldCorners();
    return {WorldToScreenPoint(camera, w[0]), WorldToScreenPoint(camera, w[1]), WorldToScreenPoint(camera, w[2]),
            WorldToScreenPoint(camera, w[3])};
}

bool RectTransformUtility::QuadContains(const std::array<Vector2, 4>& q, Vector2 p) {
    // Convex quad: the point is inside when it lies on the same side of all four edges (either winding).
    bool anyPositive = false;
    bool anyNegative = false;
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[static_cast<size_t>(i)];
        const Vector2 b = q[static_cast<size_t>((i + 1) % 4)];
        // A point on an edge gives 0 and sets neither flag, so it counts as inside. For corners
        // (0,0), (0,1), (1,1), (1,0), the point (2, 0.5) gives -2 on the first edge and +1 on the
        // third, so it is outside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        area += a.x * b.y - b.x * a.y;
        if (cross > 0.0f) anyPositive = true;
        if (cross < 0.0f) anyNegative = true;
    }
    // area holds twice the signed area. A quad collapsed to one point has only zero cross products
    // and would otherwise contain any point.
    if (area == 0.0f) return false;
    return !(anyPositive && anyNegative);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    if (!rect) return false;
    return QuadContains(ScreenCorners(rect, camera), screenPoint);
}

}  // namespace Engine
