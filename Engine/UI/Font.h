#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One glyph rendered to 8-bit coverage, rows top to bottom; bearings in pixels from the pen position on the
// baseline (y up).
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    int BearingX = 0;
    int BearingY = 0;
    float Advance = 0.0f;
    std::vector<uint8_t> Alpha;
};

// A scalable font read through FreeType. Metrics come from the font's design units scaled to the pixel size
// (no hinting), so measurements are exact, size-independent in shape and cheap: advances are cached per glyph.
// When the file cannot be read the font still answers with estimates (half an em for Latin, one em for wide
// scripts) so layout keeps working; IsLoaded() tells the two apart. Main loop only.
class Font {
public:
    // The app's CJK font, loaded once per process on first use and shared by every text.
    static Font& Default();

    explicit Font(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsLoaded() const;
    const std::string& FamilyName() const;
    bool HasGlyph(char32_t cp) const;
    // Horizontal advance in pixels at `pixelSize` (the em size).
    float Advance(char32_t cp, int pixelSize) const;
    // Baseline-to-baseline distance, and the parts above and below the baseline (both positive).
    float LineHeight(int pixelSize) const;
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const;
    GlyphBitmap Rasterize(char32_t cp, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
