#pragma once

#include "Engine/Core/Math/Rect.h"
#include "Engine/Render/TextAnchor.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/TextRun.h"

#include <vector>

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    Rect Bounds;               // the text rect in local space
    int FontSize = 14;         // for runs without a size of their own and for empty lines
    float LineSpacing = 1.0f;  // multiplies the distance between baselines
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
};

// Lays styled runs out with the default font's real metrics. Lines break at '\n'; with wrapping they also break
// after spaces and around CJK characters (which need no spaces), a word wider than the rect breaking between
// characters. The height of n lines is the sum of their line heights, each but the last times LineSpacing.
class TextGenerator {
public:
    static TextLayout Generate(const std::vector<TextRun>& runs, const TextGenerationSettings& settings);
    // The widest line and the total height without wrapping or truncation.
    static Vector2 MeasureUnbounded(const std::vector<TextRun>& runs, int fontSize, float lineSpacing);
    // Characters that may break a line on either side without a space.
    static bool IsWide(char32_t cp);
};

}  // namespace Engine
