#pragma once

#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector4.h"
#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// A rectangle of a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world unit.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` in texture pixels; `pivot` normalised within the rect (0.5, 0.5 is the centre);
    // `border` (left, bottom, right, top, in pixels) marks the fixed edges of a sliced sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});
    // A sprite over the whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    const Rect& TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }  // normalised
    Vector2 PivotPixels() const;              // in rect pixels
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 Border() const { return _border; }
    // Size in world units, and local bounds around the pivot (z extent 0).
    Vector2 WorldSize() const;
    Bounds LocalBounds() const;

private:
    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = kDefaultPixelsPerUnit;
    Vector4 _border;
};

}  // namespace Engine
