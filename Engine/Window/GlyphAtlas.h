#pragma once

#include "Engine/Window/GlState.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font;

// One glyph's place in the atlas: its texture rect (normalised, v up) and its box relative to the pen position on
// the baseline, in the pixels it was rasterised at.
struct AtlasGlyph {
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
    int Width = 0;
    int Height = 0;
    int BearingX = 0;
    int BearingY = 0;
};

// Glyph coverage from Font::Rasterize packed into one single-channel texture, shelf by shelf, on demand: every
// code point (CJK included) is rasterised the first time it is drawn at a size. When the atlas fills up it grows
// once to the largest side, then starts over empty; BeforeReset runs first so pending draws that still point at
// the old contents can be flushed.
class GlyphAtlas {
public:
    GlyphAtlas(GlState& state, int side = 1024, int maxSide = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null for a glyph the font cannot draw (or a blank one such as a space).
    const AtlasGlyph* Get(const Font& font, char32_t codepoint, int pixelSize);
    GLuint Texture() const { return _texture; }
    int Side() const { return _side; }
    size_t GlyphCount() const { return _glyphs.size(); }
    // Bumped whenever the contents start over (all earlier texture rects are stale).
    uint64_t Generation() const { return _generation; }

    std::function<void()> BeforeReset;

private:
    static uint64_t Key(char32_t cp, int size) { return (static_cast<uint64_t>(size) << 32) | cp; }
    void Allocate(int side);
    bool Place(int w, int h, int& x, int& y);

    GlState& _state;
    const GlApi& _gl;
    GLuint _texture = 0;
    int _side;
    int _maxSide;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    uint64_t _generation = 0;
    // Present with no texture rect (Width 0) for blank glyphs, so they are not rasterised again.
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    std::vector<uint8_t> _flipped;
};

}  // namespace Engine
