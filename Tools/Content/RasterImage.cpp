#include "Tools/Content/RasterImage.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Render/Texture.h"

#include <cstring>

namespace Lumora::Content {

RasterImage::RasterImage(int width, int height)
    : _width(width), _height(height), _rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Engine::Color32 RasterImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RasterImage::Set(int x, int y, Engine::Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::vector<uint8_t> RasterImage::EncodePng() const {
    if (_width <= 0 || _height <= 0) return {};
    // Textures keep their bottom row first.
    Engine::Texture2D texture(_width, _height);
    std::vector<uint8_t> flipped(_rgba.size());
    const size_t row = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(_height - 1 - y) * row], &_rgba[static_cast<size_t>(y) * row], row);
    }
    texture.SetPixelData(std::move(flipped));
    return Engine::EncodePng(texture);
}

}  // namespace Lumora::Content
