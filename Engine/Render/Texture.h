#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Color32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

// A picture in memory: RGBA8 pixels, rows bottom to top (row 0 is the bottom row, like texture space).
// Shared by sprites, materials and raw images through shared_ptr; it goes when its last user does.
class Texture2D {
public:
    Texture2D(int width, int height, std::string name = "");

    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = "");
    // A texture of one colour, for placeholders and tests.
    static std::shared_ptr<Texture2D> Solid(int width, int height, Color color, std::string name = "");

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    // Replaces the whole picture; `rgba` must hold width * height * 4 bytes.
    void SetPixelData(std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& PixelData() const { return _pixels; }
    void Resize(int width, int height);
    // Marks the pixels changed so a renderer uploads them again.
    void Apply() { ++_revision; }
    uint64_t Revision() const { return _revision; }

    // Drops the pixels held here (size, name and revision stay): reads then give transparent black and writes are
    // ignored until SetPixelData or Resize brings new ones.
    void ReleasePixels();
    bool HasPixels() const { return !_pixels.empty() || _width == 0 || _height == 0; }
    // Set on pictures nothing reads back once drawn (decoded files, GIF frames): a renderer that keeps its own copy
    // (a GPU upload) then releases the pixels here. Code or tests that read a picture's pixels after it was drawn
    // set it back to false.
    bool ReleaseAfterUpload = false;

    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Clamp;

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _revision = 1;
};

}  // namespace Engine
