/*
 * Holds the settings of a sprite drawn in a rect and derives its layout sizes and drawing area
 * from them. Setters ignore unchanged values. Sprite and type feed the minimum and preferred
 * sizes, so changing them calls SetAllDirty; fill and aspect settings don't, so they call only
 * SetVerticesDirty. PixelsPerUnit is the shared scale that turns sprite pixels into rect units.
 */
#include "Engine/UI/Image.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

void Image::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(ImageType type) {
    if (type == _type) return;
    _type = type;
    SetAllDirty();
}

void Image::SetFillMethod(Engine::FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    // Origin numbers mean different corners or sides for each method: 3 is BottomRight in
    // Origin90, Right in Origin180 and no value at all in OriginHorizontal. Callers must therefore
    // set the origin after the method.
    _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image changes nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == _fillClockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    if (fill == _fillCenter) return;
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

// A sprite at 200 on a canvas with reference 100 gives 2, so 100 sprite pixels cover 50 units. A
// reference of zero or less yields 1 instead of a division.
float Image::PixelsPerUnit() const {
    const float spritePpu = _sprite ? _sprite->PixelsPerUnit() : Engine::Sprite::kDefaultPixelsPerUnit;
    Engine::Canvas* canvas = Canvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit : 100.0f;
    return reference > 0.0f ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!_sprite || !rt) return;
    const float ppu = PixelsPerUnit();
    const Engine::Rect r = _sprite->TextureRect();
    // The anchors must coincide for the size delta to be the full size rather than an addition to
    // the anchored span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({r.width / ppu, r.height / ppu});
    SetAllDirty();
}

Engine::Rect Image::DrawingRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Engine::Rect r = rt->Rect();
    const bool aspectTypes = _type == ImageType::Simple || _type == ImageType::Filled;
    if (!_preserveAspect || !aspectTypes || !_sprite) return r;
    const Engine::Rect sr = _sprite->TextureRect();
    // An empty sprite or rect has no usable aspect, and its height would be a divisor below.
    if (sr.width <= 0.0f || sr.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = sr.width / sr.height;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rt->Pivot();
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        // Keeps the pivot's place, as a designer expects when an aspect-locked picture shrinks.
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        // The rect is too wide: a square sprite in 200 by 100 gets width 100. The spare 100 is
        // split by the pivot, so x moves by 50 at pivot 0.5 and not at all at 0.
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Left and right borders must fit without overlapping: 12 and 8 pixels at a scale of 2 need 10
// units. Other types can shrink to nothing.
float Image::MinWidth() const {
    if (!_sprite || (_type != ImageType::Sliced && _type != ImageType::Tiled)) return 0.0f;
    const Vector4 b = _sprite->Border();
    return (b.x + b.z) / PixelsPerUnit();
}

float Image::MinHeight() const {
    if (!_sprite || (_type != ImageType::Sliced && _type != ImageType::Tiled)) return 0.0f;
    const Vector4 b = _sprite->Border();
    return (b.y + b.w) / PixelsPerUnit();
}

float Image::PreferredWidth() const {
    if (!_sprite) return 0.0f;
    // The middle part can take any size, so only the borders ask for room.
    if (_type == ImageType::Sliced || _type == ImageType::Tiled) return MinWidth();
    return _sprite->TextureRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!_sprite) return 0.0f;
    if (_type == ImageType::Sliced || _type == ImageType::Tiled) return MinHeight();
    return _sprite->TextureRect().height / PixelsPerUnit();
}

}  // namespace Engine
