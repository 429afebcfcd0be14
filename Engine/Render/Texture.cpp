/*
 * Stores a picture as one byte array, four bytes per pixel, row after row, and guards access to
 * it. Reads outside the picture are clamped to the nearest edge pixel, while writes outside it are
 * dropped. SetPixelData() and Resize() raise the revision themselves; single-pixel writes do not,
 * so a run of them needs Apply() afterwards.
 */
#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine {

// The buffer size uses the clamped members, which are declared before _pixels and so initialised
// first.
Texture2D::Texture2D(int width, int height, std::string name)
    : _name(std::move(name)),
      _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return std::make_shared<Texture2D>(width, height, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color color, std::string name) {
    auto t = Create(width, height, std::move(name));
    Color32 c = Color32::FromColor(color);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) t->SetPixel32(x, y, c);
    }
    return t;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, std::max(0, _width - 1));
    y = std::clamp(y, 0, std::max(0, _height - 1));
    if (_pixels.empty()) return Color32{0, 0, 0, 0};
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color32{_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::FromColor(c));
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
}

void Texture2D::SetPixelData(std::vector<uint8_t> rgba) {
    // Data of the wrong size is dropped silently; pixels and revision stay as they were.
    if (rgba.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4) return;
    _pixels = std::move(rgba);
    ++_revision;
}

void Texture2D::ReleasePixels() {
    // Swapping with an empty vector gives up the storage; clear() would keep the capacity.
    std::vector<uint8_t>().swap(_pixels);
}

void Texture2D::Resize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    ++_revision;
}

}  // namespace Engine
