/*
 * Holds a string with its style and derives layout and preferred sizes from it only when they are
 * asked for. Setters ignore equal values and otherwise mark the graphic dirty; each cached result
 * remembers the Revision() it was built at and is reused while that number stands. RunsAt and
 * Settings prepare the input that every generator call here takes.
 */
#include "Engine/UI/Text.h"

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"

#include <algorithm>

namespace Engine {

void Text::Changed() {
    SetAllDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void Text::SetFontStyle(Engine::FontStyle style) {
    if (style == _fontStyle) return;
    _fontStyle = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    // Alignment moves glyphs but changes neither preferred width nor preferred height, so marking
    // the vertices is enough.
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == _horizontalOverflow) return;
    _horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == _verticalOverflow) return;
    _verticalOverflow = mode;
    Changed();
}

void Text::SetSupportRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    Changed();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
    if (bestFit == _bestFit) return;
    _bestFit = bestFit;
    Changed();
}

void Text::SetResizeTextRange(int minSize, int maxSize) {
    // The lower limit is settled first because the upper one depends on it: (20, 10) becomes
    // 20..20 and (0, -5) becomes 1..1. Comparing after this keeps an equivalent request from
    // dirtying the text.
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    if (minSize == _bestFitMin && maxSize == _bestFitMax) return;
    _bestFitMin = minSize;
    _bestFitMax = maxSize;
    Changed();
}

// The size is a parameter rather than read from _fontSize, so best fit can try sizes without
// touching the stored settings.
std::vector<TextRun> Text::RunsAt(int fontSize) const {
    TextRun base;
    base.Color = Color();
    base.Size = fontSize;
    base.Bold = _fontStyle == Engine::FontStyle::Bold || _fontStyle == Engine::FontStyle::BoldAndItalic;
    base.Italic = _fontStyle == Engine::FontStyle::Italic || _fontStyle == Engine::FontStyle::BoldAndItalic;
    if (_richText) return RichText::Parse(_text, base);
    if (_text.empty()) return {};
    base.Text = _text;
    return {base};
}

std::vector<TextRun> Text::Runs() const {
    return RunsAt(_fontSize);
}

std::string Text::PlainText() const {
    return _richText ? RichText::Strip(_text) : _text;
}

TextGenerationSettings Text::Settings(int fontSize) const {
    TextGenerationSettings s;
    RectTransform* rt = GetRectTransform();
    s.Bounds = rt ? rt->Rect() : Rect{};
    s.FontSize = fontSize;
    s.LineSpacing = _lineSpacing;
    s.Alignment = _alignment;
    s.HorizontalOverflow = _horizontalOverflow;
    s.VerticalOverflow = _verticalOverflow;
    return s;
}

// The reference points at the cached member, so a later rebuild overwrites what the caller sees;
// copy it to keep a result.
const TextLayout& Text::Layout() const {
    if (_layoutRevision == Revision()) return _layout;
    _layoutRevision = Revision();
    if (!_bestFit) {
        _layout = TextGenerator::Generate(RunsAt(_fontSize), Settings(_fontSize));
        return _layout;
    }
    // Largest size whose untruncated layout fits the rect; the minimum when none does.
    const auto fits = [&](int size) {
        TextGenerationSettings s = Settings(size);
        s.VerticalOverflow = VerticalWrapMode::Overflow;
        const TextLayout l = TextGenerator::Generate(RunsAt(size), s);
        // The tolerance keeps float rounding from rejecting text that fills the rect exactly.
        // Width is tested even when wrapping, since a single glyph can be wider than the rect.
        return l.Height <= s.Bounds.height + 1e-3f && l.Width <= s.Bounds.width + 1e-3f;
    };
    // Binary search, which takes for granted that sizes below a fitting one fit too. In 10..40
    // with 17 the largest fit, it tries 25, 17, 21, 19 and 18, then keeps 17.
    int lo = _bestFitMin;
    int hi = _bestFitMax;
    int best = _bestFitMin;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // This pass uses the real overflow mode, so text too big even at the minimum size is still
    // truncated if the settings say so.
    _layout = TextGenerator::Generate(RunsAt(best), Settings(best));
    _layout.FontSize = best;
    return _layout;
}

// Independent of the rect and of best fit: it measures at _fontSize, so the answer does not change
// with the width a layout then assigns.
float Text::PreferredWidth() const {
    if (_preferredWidthRevision != Revision()) {
        _preferredWidthRevision = Revision();
        _preferredWidth = TextGenerator::MeasureUnbounded(RunsAt(_fontSize), _fontSize, _lineSpacing).x;
    }
    return _preferredWidth;
}

// Wrapping makes this depend on the rect's current width, so the width should be assigned before
// the height is read. It has its own revision, so reading the width does not mark the height as
// fresh.
float Text::PreferredHeight() const {
    if (_preferredHeightRevision != Revision()) {
        _preferredHeightRevision = Revision();
        TextGenerationSettings s = Settings(_fontSize);
        s.VerticalOverflow = VerticalWrapMode::Overflow;
        _preferredHeight = TextGenerator::Generate(RunsAt(_fontSize), s).Height;
    }
    return _preferredHeight;
}

}  // namespace Engine
