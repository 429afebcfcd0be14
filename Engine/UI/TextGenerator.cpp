/*
 * Turns styled runs into measured or positioned glyphs. Flatten merges the runs into one glyph
 * array, BreakLines cuts that into index spans, and SpanWidth and SpanSize measure each span;
 * Generate then drops lines that do not fit, aligns the rest and copies out their glyphs. Spans
 * index the flattened array, so it must stay unchanged while they are in use. Local y grows
 * upwards, so lines are placed from the top by subtracting.
 */
#include "Engine/UI/TextGenerator.h"

#include "Engine/UI/Font.h"
#include "Engine/UI/Utf8.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// Extra advance for bold glyphs, growing with size: 1 unit at size 24, 2 at 48. It is part of the
// advance, so wrapping and alignment take it into account.
float BoldExtra(int size) {
    return static_cast<float>(size) / 24.0f;
}

// Runs are joined with no mark between them, so a word may change style midway without gaining a
// place to break. Utf8::Next moves pos forward, which is what ends the inner loop.
std::vector<TextGlyph> Flatten(const std::vector<TextRun>& runs) {
    Font& font = Font::Default();
    std::vector<TextGlyph> out;
    for (const TextRun& r : runs) {
        size_t pos = 0;
        while (pos < r.Text.size()) {
            const char32_t cp = Utf8::Next(r.Text, pos);
            // Dropped so that "\r\n" counts as one line break. The '\n' itself stays in the array,
            // with no width, as the marker BreakLines looks for.
            if (cp == U'\r') continue;
            TextGlyph g;
            g.Codepoint = cp;
            g.Color = r.Color;
            g.Size = r.Size;
            g.Bold = r.Bold;
            g.Italic = r.Italic;
            g.Advance = cp == U'\n' ? 0.0f : font.Advance(cp, r.Size) + (r.Bold ? BoldExtra(r.Size) : 0.0f);
            out.push_back(g);
        }
    }
    return out;
}

// Half-open range of glyph indices; begin == end is an empty line.
struct Span {
    size_t begin;
    size_t end;
};

// Splits the glyphs into lines (spans into `glyphs`, newlines excluded).
std::vector<Span> BreakLines(const std::vector<TextGlyph>& glyphs, bool wrap, float maxWidth) {
    std::vector<Span> lines;
    size_t i = 0;
    const size_t n = glyphs.size();
    // Each pass handles one paragraph up to a '\n' or the end. Text ending in '\n' gets a final
    // empty line: "a\n" gives {0,1} and {2,2}.
    while (true) {
        size_t paraEnd = i;
        while (paraEnd < n && glyphs[paraEnd].Codepoint != U'\n') ++paraEnd;
        if (!wrap) {
            lines.push_back({i, paraEnd});
        } else {
            size_t start = i;
            // The body runs at least once, so an empty paragraph still produces its line when
            // wrapping.
            do {
                float width = 0.0f;
                // breakEnd is where the line would end and breakResume where the next would begin;
                // breakEnd equal to start means no usable break has been found yet.
                size_t breakEnd = start;
                size_t breakResume = start;
                size_t j = start;
                size_t lineEnd = paraEnd;
                size_t resume = paraEnd;
                for (; j < paraEnd; ++j) {
                    const TextGlyph& g = glyphs[j];
                    // Requiring j > start puts at least one glyph on each line, so the loop
                    // advances even at zero width. Spaces may hang over the edge without forcing a
                    // break, as SpanWidth ignores them at the end. With advances of 10 and a width
                    // of 35, "ab cd" breaks at 'c' into {0,2} and {3,5}.
                    if (width + g.Advance > maxWidth && j > start && !IsSpace(g.Codepoint)) {
                        if (breakEnd > start) {
                            lineEnd = breakEnd;
                            resume = breakResume;
                        } else {
                            // No break inside the word, so it is cut before the glyph that
                            // overflows: "abcdef" at width 35 with advances of 10 gives {0,3} and
                            // {3,6}.
                            lineEnd = j;
                            resume = j;
                        }
                        break;
                    }
                    width += g.Advance;
                    // Tested before IsWide because U+3000 is in both sets and has to be treated as
                    // a space, left off the line's end.
                    if (IsSpace(g.Codepoint)) {
                        breakEnd = j;
                        breakResume = j + 1;
                    } else if (TextGenerator::IsWide(g.Codepoint) ||
                               (j + 1 < paraEnd && TextGenerator::IsWide(glyphs[j + 1].Codepoint))) {
                        // The break falls after this glyph, either because it is wide itself or
                        // because the next one is and may start a line.
                        breakEnd = j + 1;
                        breakResume = j + 1;
                    }
                }
                lines.push_back({start, lineEnd});
                start = resume;
                // A wrapped line does not start with the spaces it broke at.
                while (start < paraEnd && lineEnd != paraEnd && IsSpace(glyphs[start].Codepoint)) ++start;
            } while (start < paraEnd);
        }
        if (paraEnd >= n) break;
        i = paraEnd + 1;
    }
    return lines;
}

// Trailing spaces are left out so that centring and right alignment go by the visible text. A line
// of spaces alone measures 0.
float SpanWidth(const std::vector<TextGlyph>& glyphs, Span s) {
    size_t end = s.end;
    while (end > s.begin && IsSpace(glyphs[end - 1].Codepoint)) --end;
    float w = 0.0f;
    for (size_t k = s.begin; k < end; ++k) w += glyphs[k].Advance;
    return w;
}

// The largest glyph sets the size, giving a mixed line room for its tallest text; an empty line
// takes the fallback and keeps a height.
int SpanSize(const std::vector<TextGlyph>& glyphs, Span s, int fallback) {
    int size = 0;
    for (size_t k = s.begin; k < s.end; ++k) size = std::max(size, glyphs[k].Size);
    return size > 0 ? size : fallback;
}
}  // namespace

bool TextGenerator::IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

Vector2 TextGenerator::MeasureUnbounded(const std::vector<TextRun>& runs, int fontSize, float lineSpacing) {
    const std::vector<TextGlyph> glyphs = Flatten(runs);
    if (glyphs.empty()) return {};
    // The width of 0 is not used, because wrapping is off.
    const std::vector<Span> lines = BreakLines(glyphs, false, 0.0f);
    Font& font = Font::Default();
    Vector2 size;
    for (size_t k = 0; k < lines.size(); ++k) {
        size.x = std::max(size.x, SpanWidth(glyphs, lines[k]));
        const float h = font.LineHeight(SpanSize(glyphs, lines[k], fontSize));
        size.y += k + 1 < lines.size() ? h * lineSpacing : h;
    }
    return size;
}

TextLayout TextGenerator::Generate(const std::vector<TextRun>& runs, const TextGenerationSettings& s) {
    TextLayout layout;
    layout.FontSize = s.FontSize;
    std::vector<TextGlyph> glyphs = Flatten(runs);
    if (glyphs.empty()) return layout;
    const bool wrap = s.HorizontalOverflow == HorizontalWrapMode::Wrap;
    const std::vector<Span> spans = BreakLines(glyphs, wrap, s.Bounds.width);
    Font& font = Font::Default();

    std::vector<float> heights(spans.size());
    for (size_t k = 0; k < spans.size(); ++k) {
        heights[k] = font.LineHeight(SpanSize(glyphs, spans[k], s.FontSize));
        layout.Height += k + 1 < spans.size() ? heights[k] * s.LineSpacing : heights[k];
        layout.Width = std::max(layout.Width, SpanWidth(glyphs, spans[k]));
    }

    // Truncation keeps the lines that fit whole.
    size_t keep = spans.size();
    // Kept apart from layout.Height, which goes on describing all the lines; vertical alignment
    // needs the height of those that remain.
    float keptHeight = layout.Height;
    if (s.VerticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        keep = 0;
        keptHeight = 0.0f;
        for (size_t k = 0; k < spans.size(); ++k) {
            // The candidate line counts without spacing, since it may be the last. With heights of
            // 20, spacing 1.5 and a rect 55 high, the totals are 20, 50 and 80, so two lines stay
            // and keptHeight is 50. A first line that is too tall leaves none.
            const float next = h + heights[k];
            if (next > s.Bounds.height + 1e-3f) break;
            keptHeight = next;
            h += heights[k] * s.LineSpacing;
            keep = k + 1;
        }
        layout.Truncated = keep < spans.size();
    }

    // Relies on TextAnchor listing its values row by row, three to a row: 5 gives column 2 and row
    // 1, the middle right.
    const int anchor = static_cast<int>(s.Alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    float top = s.Bounds.YMax();
    // Centres the kept block: in a rect from 0 to 100 with 40 kept, top is 70 and the block
    // reaches down to 30.
    if (row == 1) top = s.Bounds.y + (s.Bounds.height + keptHeight) * 0.5f;
    if (row == 2) top = s.Bounds.y + keptHeight;

    float lineTop = top;
    for (size_t k = 0; k < keep; ++k) {
        const Span span = spans[k];
        const int size = SpanSize(glyphs, span, s.FontSize);
        TextLine line;
        line.Width = SpanWidth(glyphs, span);
        // The baseline below shares the spare height equally above and below the text: a height of
        // 24 with Ascent 16 and Descent 4 leaves 4, putting the baseline 18 under lineTop.
        line.Height = heights[k];
        // The ascent sits at the top of the line box; the rest of the line height goes below.
        line.Baseline = lineTop - font.Ascent(size) - (heights[k] - font.Ascent(size) - font.Descent(size)) * 0.5f;
        float x = s.Bounds.x;
        // A line wider than the rect gives a negative difference and so sticks out equally on both
        // sides.
        if (column == 1) x = s.Bounds.x + (s.Bounds.width - line.Width) * 0.5f;
        if (column == 2) x = s.Bounds.XMax() - line.Width;
        // Indexes the output array, whose positions differ from the flattened one once newlines
        // and skipped spaces are left out.
        line.FirstGlyph = layout.Glyphs.size();
        for (size_t g = span.begin; g < span.end; ++g) {
            TextGlyph glyph = glyphs[g];
            glyph.Position = {x, line.Baseline};
            x += glyph.Advance;
            layout.Glyphs.push_back(glyph);
        }
        line.GlyphCount = layout.Glyphs.size() - line.FirstGlyph;
        layout.Lines.push_back(line);
        lineTop -= heights[k] * s.LineSpacing;
    }
    return layout;
}

}  // namespace Engine
