/*
 * Works out how large a sprite is drawn and which box it fills in object and world space.
 * DrawnSize() picks the size for the draw mode, LocalBounds() places it around the pivot, and
 * WorldBounds() carries that box through the transform. The world box is kept between calls and
 * rebuilt when the pose stamp or the local box changes.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"

#include <cmath>

namespace Engine {
namespace {
// Exact (Bounds' own equality allows for rounding).
bool SameBox(const Bounds& a, const Bounds& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}
}  // namespace

Vector2 SpriteRenderer::Size() const {
    if (_sizeSet || !_sprite) return _size;
    return _sprite->WorldSize();
}

void SpriteRenderer::SetSize(Vector2 size) {
    _size = size;
    _sizeSet = true;
}

Vector2 SpriteRenderer::DrawnSize() const {
    if (DrawMode == SpriteDrawMode::Simple) return _sprite ? _sprite->WorldSize() : Vector2{0.0f, 0.0f};
    return Size();
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!_sprite) return Bounds();
    const Vector2 size = DrawnSize();
    const Vector2 pivot = _sprite->Pivot();
    // With pivot (0, 0) and size 2 by 1 the centre is (1, 0.5); FlipX moves it to (-1, 0.5).
    Vector3 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    if (FlipX) center.x = -center.x;
    if (FlipY) center.y = -center.y;
    return Bounds(center, Vector3{std::abs(size.x), std::abs(size.y), 0.0f});
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    if (!t) return LocalBounds();
    if (!_sprite) return Bounds(t->Position(), Vector3::zero);
    const Bounds local = LocalBounds();
    // The local box is computed on each call, so a change of sprite, size, flip or mode is noticed
    // without the setters clearing anything.
    if (_boundsPose != t->PoseStamp() || !SameBox(_boundsLocal, local)) {
        _boundsWorld = TransformBounds(t->LocalToWorldMatrix(), local);
        _boundsPose = t->PoseStamp();
        _boundsLocal = local;
    }
    return _boundsWorld;
}

}  // namespace Engine
