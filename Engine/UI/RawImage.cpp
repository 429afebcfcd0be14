/*
 * Swaps the texture or uv rect of an image, marking its vertices dirty on a real change, and can
 * size the rect to the texture.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/UI/RectTransform.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uv == _uvRect) return;
    _uvRect = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!_texture || !rt) return;
    // With the anchors together, the size delta is the full size: a 256 pixel wide texture with uv
    // width 0.5 gives 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(_texture->Width()) * _uvRect.width,
                      static_cast<float>(_texture->Height()) * _uvRect.height});
    SetVerticesDirty();
}

}  // namespace Engine
