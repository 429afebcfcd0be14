#pragma once

#include "Engine/Render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// PNG and JPEG to Texture2D (RGBA8, rows bottom to top) and Texture2D to PNG, on libpng and libjpeg.
// Safe on worker threads: it touches no engine state and does not log when given an error string.
class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = 32LL * 1024 * 1024;

    // By signature: PNG's eight bytes, JPEG's FF D8 FF.
    static ImageFormat DetectFormat(const uint8_t* data, size_t size);
    // Null for garbage, truncated or damaged data and for pictures wider or taller than kMaxSide or with more
    // than kMaxPixels pixels; the reason goes to *error, or to the log as a warning when error is null.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string* error = nullptr);
    // Empty for an empty texture.
    static std::vector<uint8_t> EncodePng(const Texture2D& texture);
};

inline std::shared_ptr<Texture2D> DecodeImage(const std::vector<uint8_t>& bytes, std::string name,
                                              std::string* error = nullptr) {
    return ImageDecoder::Decode(bytes, std::move(name), error);
}

inline std::vector<uint8_t> EncodePng(const Texture2D& texture) {
    return ImageDecoder::EncodePng(texture);
}

}  // namespace Engine
