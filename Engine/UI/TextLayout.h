#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"

#include <vector>

namespace Engine {

// One placed glyph: the pen position on the baseline in the text rect's local space (relative to its pivot).
struct TextGlyph {
    char32_t Codepoint = 0;
    Vector2 Position;
    float Advance = 0.0f;
    Engine::Color Color = Engine::Color::white;
    int Size = 14;
    bool Bold = false;
    bool Italic = false;
};

struct TextLine {
    size_t FirstGlyph = 0;
    size_t GlyphCount = 0;
    float Width = 0.0f;     // without trailing spaces
    float Height = 0.0f;    // the font's line height at the line's largest size
    float Baseline = 0.0f;  // local y of the baseline
};

// The result of laying a text out in a rect.
struct TextLayout {
    std::vector<TextGlyph> Glyphs;
    std::vector<TextLine> Lines;
    int FontSize = 14;       // the size used (best fit may change it)
    float Width = 0.0f;      // the widest line
    float Height = 0.0f;     // all laid-out lines, before truncation
    bool Truncated = false;  // lines were dropped to fit the rect's height
};

}  // namespace Engine
