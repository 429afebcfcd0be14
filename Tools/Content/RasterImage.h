#pragma once

#include "Engine/Core/Math/Color32.h"

#include <cstdint>
#include <vector>

namespace Lumora::Content {

// A rendered picture: straight (not premultiplied) RGBA8, rows top first, as the GIF and PNG files store them.
class RasterImage {
public:
    RasterImage() = default;
    RasterImage(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Rgba() const { return _rgba; }
    std::vector<uint8_t>& Rgba() { return _rgba; }

    // (0, 0) is the top-left pixel; outside the picture reads as transparent black.
    Engine::Color32 At(int x, int y) const;
    void Set(int x, int y, Engine::Color32 c);

    std::vector<uint8_t> EncodePng() const;
    // Baseline JPEG at quality 90 over white (JPEG has no alpha); the same picture always gives the same bytes.
    std::vector<uint8_t> EncodeJpeg() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

}  // namespace Lumora::Content
