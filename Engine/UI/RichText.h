#pragma once

#include "Engine/UI/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The markup a Text understands: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, each
// closed by its own closing tag (tags nest; tag names in any case; the value may be quoted). Anything else that
// looks like a tag, a closing tag with nothing open and a tag cut off by the end of the text stay literal text.
// Styles still open at the end of the text run to the end.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

}  // namespace Engine
