#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void TrailRenderer::Clear() {
    _points.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::zero;
    return _points[static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(_points.size());
    for (const Point& p : _points) out.push_back(p.position);
    return out;
}

void TrailRenderer::AddPosition(Vector3 position) {
    const int64_t now = Engine::Time::GameMicros();
    // A second point in the same game instant (time scale 0, or two calls in a frame) moves the head instead,
    // so a paused game does not pile up points.
    if (!_points.empty() && _points.back().bornUs == now) {
        _points.back().position = position;
        return;
    }
    if (_points.size() == _points.capacity()) {
        // Room for a whole life of points at this frame's rate at once: growing by doubling would take a new block
        // several times over the trail's first second, in frames that only move things.
        const float dt = Engine::Time::DeltaTime();
        const float perLife = dt > 0.0f ? std::min(std::max(0.0f, Time) / dt, kMostReserved) : 0.0f;
        _points.reserve(std::max(_points.capacity() * 2, static_cast<size_t>(std::ceil(perLife)) + 2));
    }
    _points.push_back({position, now});
}

float TrailRenderer::WidthAt(float t) const {
    return Mathf::Lerp(StartWidth, EndWidth, t);
}

Color TrailRenderer::ColorAt(float t) const {
    return Color::Lerp(StartColor, EndColor, t);
}

void TrailRenderer::DropExpired(int64_t nowUs) {
    const int64_t lifeUs = std::llround(static_cast<double>(std::max(0.0f, Time)) * 1e6);
    auto kept = _points.begin();
    while (kept != _points.end() && nowUs - kept->bornUs > lifeUs) ++kept;
    _points.erase(_points.begin(), kept);
}

void TrailRenderer::LateUpdate() {
    DropExpired(Engine::Time::GameMicros());
    if (!Emitting) return;
    const Transform* t = GetTransform();
    if (!t) return;
    const Vector3 here = t->Position();
    if (!_points.empty() && MinVertexDistance > 0.0f &&
        Vector3::Distance(_points.back().position, here) < MinVertexDistance) {
        return;
    }
    AddPosition(here);
}

Bounds TrailRenderer::WorldBounds() const {
    if (_points.empty()) {
        const Transform* t = GetTransform();
        return Bounds(t ? t->Position() : Vector3::zero, Vector3::zero);
    }
    Vector3 lo = _points.front().position;
    Vector3 hi = lo;
    for (const Point& p : _points) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    b.Expand(std::max(std::fabs(StartWidth), std::fabs(EndWidth)));
    return b;
}

}  // namespace Engine
