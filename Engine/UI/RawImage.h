#pragma once

#include "Engine/Core/Math/Rect.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Graphic.h"

#include <memory>

namespace Engine {

// A texture (a video frame, a downloaded picture) drawn in a rect through a normalised uv rect.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv);
    // Sizes the rect to the texture's pixels times the uv rect's size.
    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
