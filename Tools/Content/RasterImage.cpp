/*
 * Holds an image as straight RGBA bytes, top row first, and encodes it as PNG through the engine
 * or as JPEG through libjpeg. Both encoders work from the same pixels without changing them and
 * return nothing for an image without area.
 */
#include "Tools/Content/RasterImage.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Render/Texture.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Lumora::Content {

RasterImage::RasterImage(int width, int height)
    : _width(width), _height(height), _rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Engine::Color32 RasterImage::At(int x, int y) const {
    // Reads outside the image give transparent black, and Set ignores writes there, so callers
    // need not clip.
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

std::vector<uint8_t> RasterImage::EncodeJpeg() const {
    if (_width <= 0 || _height <= 0) return {};
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    // The library's default error exit ends the process; nothing it is fed here can make it fail but memory.
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(_width);
    cinfo.image_height = static_cast<JDIMENSION>(_height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads the colour space set above and resets the quality, so it has to stay between the two.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(_width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &_rgba[static_cast<size_t>(cinfo.next_scanline) * static_cast<size_t>(_width) * 4];
        for (int x = 0; x < _width; ++x) {
            // JPEG has no alpha, so the pixel is laid over white: black at alpha 128 gives 255 *
            // 127 / 255 = 127, and a fully transparent pixel gives 255.
            const unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                row[static_cast<size_t>(x * 3 + c)] =
                    static_cast<uint8_t>((src[x * 4 + c] * a + 255 * (255 - a)) / 255);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // Advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the remaining data and sets out and size to their final values, so the copy must
    // come after it and before the free.
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

}  // namespace Lumora::Content
