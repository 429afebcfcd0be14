#pragma once

#include "Engine/Render/TextAnchor.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/TextGenerator.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/TextRun.h"

#include <string>
#include <vector>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// UTF-8 text in the app's CJK font. Measured with the font's real glyph advances (see Font), laid out in the
// rect on demand and cached until the text, its settings or the rect change. With SupportRichText (the default)
// the markup of RichText is styling, not text: PlainText() drops it and Runs() gives the styled pieces.
class Text : public Graphic, public ILayoutElement {
public:
    ILayoutElement* AsLayoutElement() override { return this; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    Engine::FontStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(Engine::FontStyle style);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool rich);
    // Best fit: the largest size in [min, max] at which the text fits the rect.
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int ResizeTextMinSize() const { return _bestFitMin; }
    int ResizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextRange(int minSize, int maxSize);

    std::string PlainText() const;
    // The styled runs, colours resolved (runs without a colour tag have the text's colour).
    std::vector<TextRun> Runs() const;
    // The layout in the current rect (glyph positions, lines, the size best fit chose).
    const TextLayout& Layout() const;
    int ResolvedFontSize() const { return Layout().FontSize; }

    // Preferred width: the widest line without wrapping. Preferred height: the lines wrapped at the rect's
    // current width (not truncated).
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

private:
    void Changed();
    TextGenerationSettings Settings(int fontSize) const;
    std::vector<TextRun> RunsAt(int fontSize) const;

    std::string _text;
    int _fontSize = 14;
    Engine::FontStyle _fontStyle = Engine::FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _richText = true;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;

    mutable TextLayout _layout;
    mutable uint64_t _layoutRevision = 0;
    // Layout asks for preferred sizes several times per rebuild; both only change with the revision.
    mutable float _preferredWidth = 0.0f;
    mutable uint64_t _preferredWidthRevision = 0;
    mutable float _preferredHeight = 0.0f;
    mutable uint64_t _preferredHeightRevision = 0;
};

}  // namespace Engine
