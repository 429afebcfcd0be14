/*
 * Measures and renders glyphs through one FreeType face. Measurements scale unhinted design units
 * by pixel size over units per em, and fall back to fixed proportions of the size when there is no
 * face. Rasterizing instead sets a pixel size on the face, so it carries state between calls,
 * while advances are cached in design units that stay valid at every size.
 */
#include "Engine/UI/Font.h"

#include "Engine/Core/Log.h"

#include <ft2build.h>

#include <unordered_map>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace Engine {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float unitsPerEm = 1000.0f;
    std::string family;
    mutable std::unordered_map<char32_t, float> advanceUnits;  // advance in design units, by code point
    // The pixel size currently set on the face, 0 before the first one. Rasterize compares against
    // it to skip setting the same size again.
    mutable int rasterSize = 0;
};

Font& Font::Default() {
    static Font font(LUMORA_FONT_FILE, 0);
    return font;
}

// Either failure leaves the face null, which is the one condition the other methods test before
// using FreeType.
Font::Font(const std::string& path, int faceIndex) : _impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&_impl->library) != 0) {
        Log::Error("font: FreeType could not start");
        _impl->library = nullptr;
        return;
    }
    if (FT_New_Face(_impl->library, path.c_str(), faceIndex, &_impl->face) != 0) {
        Log::Error("font: cannot read '" + path + "'; text is measured with estimated metrics");
        _impl->face = nullptr;
        return;
    }
    if (_impl->face->units_per_EM > 0) _impl->unitsPerEm = static_cast<float>(_impl->face->units_per_EM);
    if (_impl->face->family_name) _impl->family = _impl->face->family_name;
}

// The face goes first: it belongs to the library, and closing the library would free it as well.
Font::~Font() {
    if (_impl->face) FT_Done_Face(_impl->face);
    if (_impl->library) FT_Done_FreeType(_impl->library);
}

bool Font::IsLoaded() const {
    return _impl->face != nullptr;
}

const std::string& Font::FamilyName() const {
    return _impl->family;
}

bool Font::HasGlyph(char32_t cp) const {
    return _impl->face && FT_Get_Char_Index(_impl->face, static_cast<FT_ULong>(cp)) != 0;
}

// With 1000 units per em, a glyph 600 units wide measures 600 * 20 / 1000 = 12 pixels at size 20.
// A tab counts as four spaces and never enters the cache.
float Font::Advance(char32_t cp, int pixelSize) const {
    if (cp == U'\t') return Advance(U' ', pixelSize) * 4.0f;
    const float size = static_cast<float>(pixelSize);
    if (!_impl->face) {
        const bool wide = cp >= 0x2E80;
        return size * (wide ? 1.0f : 0.5f);
    }
    auto it = _impl->advanceUnits.find(cp);
    if (it == _impl->advanceUnits.end()) {
        // A missing glyph measures as the font's own missing-glyph box (index 0), as it would draw.
        const FT_UInt index = FT_Get_Char_Index(_impl->face, static_cast<FT_ULong>(cp));
        FT_Fixed advance = 0;
        // The unscaled load flag makes FreeType answer in design units. A failed lookup is cached
        // as 0 and not tried again.
        if (FT_Get_Advance(_impl->face, index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
        it = _impl->advanceUnits.emplace(cp, static_cast<float>(advance)).first;
    }
    return it->second * size / _impl->unitsPerEm;
}

float Font::LineHeight(int pixelSize) const {
    const float size = static_cast<float>(pixelSize);
    // The three estimates agree with each other: at size 20, ascent 18 plus descent 6 gives the
    // line height 24.
    if (!_impl->face) return size * 1.2f;
    return static_cast<float>(_impl->face->height) * size / _impl->unitsPerEm;
}

float Font::Ascent(int pixelSize) const {
    const float size = static_cast<float>(pixelSize);
    if (!_impl->face) return size * 0.9f;
    return static_cast<float>(_impl->face->ascender) * size / _impl->unitsPerEm;
}

float Font::Descent(int pixelSize) const {
    const float size = static_cast<float>(pixelSize);
    if (!_impl->face) return size * 0.3f;
    // FreeType gives the descender as a negative distance below the baseline, hence the sign
    // change.
    return -static_cast<float>(_impl->face->descender) * size / _impl->unitsPerEm;
}

// The advance is filled in before anything can fail, so a caller can still move the pen when the
// bitmap comes back empty.
GlyphBitmap Font::Rasterize(char32_t cp, int pixelSize) const {
    GlyphBitmap out;
    out.Advance = Advance(cp, pixelSize);
    if (!_impl->face || pixelSize <= 0) return out;
    if (_impl->rasterSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
        _impl->rasterSize = pixelSize;
    }
    if (FT_Load_Char(_impl->face, static_cast<FT_ULong>(cp), FT_LOAD_RENDER) != 0) return out;
    const FT_GlyphSlot slot = _impl->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.Width = static_cast<int>(bm.width);
    out.Height = static_cast<int>(bm.rows);
    out.BearingX = slot->bitmap_left;
    out.BearingY = slot->bitmap_top;
    out.Alpha.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
    for (int y = 0; y < out.Height; ++y) {
        // Pitch is the byte step between source rows and may exceed the width, so rows are copied
        // one by one into a tightly packed buffer. The copy is needed because the next glyph load
        // reuses the slot.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.Width; ++x) {
            out.Alpha[static_cast<size_t>(y * out.Width + x)] = row[x];
        }
    }
    return out;
}

}  // namespace Engine
