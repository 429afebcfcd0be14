/*
 * Packs rasterised glyphs into one GL texture and hands back the texture rect of each. Get looks
 * in the map first and, on a miss, rasterises, asks Place for room, uploads the pixels and stores
 * the entry. When Place fails, Get runs BeforeReset and then Allocate, which empties both texture
 * and map, so pointers and rects obtained earlier stop being valid at that point.
 */
#include "Engine/Window/GlyphAtlas.h"

#include "Engine/UI/Font.h"

#include <algorithm>

namespace Engine {
namespace {
// Keeps bilinear sampling of one glyph from bleeding into its neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(GlState& state, int side, int maxSide)
    : _state(state), _gl(state.Gl()), _side(side), _maxSide(maxSide) {
    _gl.GenTextures(1, &_texture);
    Allocate(_side);
}

GlyphAtlas::~GlyphAtlas() {
    // GL may hand the same name out again after deletion, so the state object is told before the
    // texture goes.
    _state.Deleting(_texture, 0);
    _gl.DeleteTextures(1, &_texture);
}

// Respecifies the storage of the same texture name, so Texture() keeps its value while the side,
// the shelves and the map start afresh. The zero fill makes unused texels and padding read as no
// coverage.
void GlyphAtlas::Allocate(int side) {
    _side = side;
    _state.BindTexture(_texture);
    std::vector<uint8_t> zero(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as white with that alpha, so text goes through the same shader as pictures.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    _shelfX = _shelfY = _shelfHeight = 0;
    _glyphs.clear();
    ++_generation;
}

// Fills the current shelf from left to right. With side 1024 and _shelfX 1020, a 12 wide box would
// end at 1032, so a new shelf opens above the tallest box of the old one.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > _side || h > _side) return false;
    if (_shelfX + w > _side) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _side) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, char32_t codepoint, int pixelSize) {
    const uint64_t key = Key(codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second.Width > 0 ? &it->second : nullptr;
    }
    GlyphBitmap bm = font.Rasterize(codepoint, pixelSize);
    AtlasGlyph g;
    if (bm.Width <= 0 || bm.Height <= 0) {
        _glyphs.emplace(key, g);
        return nullptr;
    }
    const int w = bm.Width + kPadding;
    const int h = bm.Height + kPadding;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        if (BeforeReset) BeforeReset();
        // A side of 1024 with a limit of 2048 becomes 2048; at the limit the side stays and the
        // contents are just dropped.
        Allocate(std::min(_maxSide, std::max(_side, _side * 2)));
        if (!Place(w, h, x, y)) return nullptr;
    }
    // Bitmap rows run top to bottom; the atlas is in GL order (v up), so the rows go in reversed.
    _flipped.resize(static_cast<size_t>(bm.Width) * static_cast<size_t>(bm.Height));
    for (int row = 0; row < bm.Height; ++row) {
        std::copy_n(bm.Alpha.begin() + static_cast<ptrdiff_t>(row) * bm.Width, bm.Width,
                    _flipped.begin() + static_cast<ptrdiff_t>(bm.Height - 1 - row) * bm.Width);
    }
    _state.BindTexture(_texture);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, bm.Width, bm.Height, GL_RED, GL_UNSIGNED_BYTE, _flipped.data());
    // Read after a possible Allocate, so the division uses the new side. The rect leaves out the
    // padding.
    const float s = static_cast<float>(_side);
    g.U0 = static_cast<float>(x) / s;
    g.V0 = static_cast<float>(y) / s;
    g.U1 = static_cast<float>(x + bm.Width) / s;
    g.V1 = static_cast<float>(y + bm.Height) / s;
    g.Width = bm.Width;
    g.Height = bm.Height;
    g.BearingX = bm.BearingX;
    g.BearingY = bm.BearingY;
    // Map nodes do not move on rehash, so this pointer holds until Allocate clears the map.
    return &_glyphs.emplace(key, g).first->second;
}

}  // namespace Engine
