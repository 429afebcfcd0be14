/*
 * Builds sprites from a texture rectangle and derives their world size and pivot-relative bounds
 * from its pixels.
 */
#include "Engine/Render/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // Read the name before the next line moves the texture pointer away.
    s->_name = texture ? texture->Name() : std::string();
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_pivot = pivot;
    // Zero or less falls back to the default, which keeps WorldSize() from dividing by zero.
    s->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s->_border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    Rect r{0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
           texture ? static_cast<float>(texture->Height()) : 0.0f};
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Vector2 Sprite::PivotPixels() const {
    return Vector2{_pivot.x * _rect.width, _pivot.y * _rect.height};
}

Vector2 Sprite::WorldSize() const {
    return Vector2{_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
}

Bounds Sprite::LocalBounds() const {
    Vector2 size = WorldSize();
    // Puts the pivot at the origin: a 200 by 100 pixel rect at 100 pixels per unit is 2 by 1, so
    // pivot (0, 0) gives centre (1, 0.5).
    Vector2 center{(0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y};
    return Bounds(Vector3{center.x, center.y, 0.0f}, Vector3{size.x, size.y, 0.0f});
}

}  // namespace Engine
