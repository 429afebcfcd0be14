/*
 * Splits marked-up text into runs of uniform style. Parse scans once, gathering characters into
 * the current run; each recognised tag closes that run, updates the open styles and starts a run
 * in the resulting style. Text that ApplyTag rejects goes through the ordinary character path,
 * which is how it stays literal.
 */
#include "Engine/UI/RichText.h"

#include <cctype>
#include <charconv>

namespace Engine {
namespace {
std::string Lower(std::string_view s) {
    // std::tolower is only defined for unsigned char values and EOF, so a negative char has to be
    // cast first.
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a single quote character from serving as both opening and closing
    // quote. Mismatched quotes are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Styles open at the current position. Colours and sizes are stacks, because a closing tag must
// bring back the enclosing value; bold and italic only need a depth. The four are independent, so
// tags of different kinds may overlap without being properly nested.
struct Styles {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies one tag body (between '<' and '>') to the styles; false when it is not a tag we understand.
bool ApplyTag(std::string_view body, Styles& st) {
    const std::string lower = Lower(body);
    if (lower == "b") {
        ++st.bold;
        return true;
    }
    if (lower == "i") {
        ++st.italic;
        return true;
    }
    if (lower == "/b") {
        if (st.bold == 0) return false;
        --st.bold;
        return true;
    }
    if (lower == "/i") {
        if (st.italic == 0) return false;
        --st.italic;
        return true;
    }
    if (lower == "/color") {
        if (st.colors.empty()) return false;
        st.colors.pop_back();
        return true;
    }
    if (lower == "/size") {
        if (st.sizes.empty()) return false;
        st.sizes.pop_back();
        return true;
    }
    if (lower.rfind("color=", 0) == 0) {
        Color c;
        // Lower keeps the length, so offsets found in lower also fit body, from which the value is
        // taken in its original case.
        if (!TryParseHtmlString(Unquote(body.substr(6)), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (lower.rfind("size=", 0) == 0) {
        const std::string_view v = Unquote(body.substr(5));
        int n = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive int: "12px" stops before the end, an empty value or
        // an overflow sets ec, and "0" fails the last test.
        if (ec != std::errc() || ptr != v.data() + v.size() || n <= 0) return false;
        st.sizes.push_back(n);
        return true;
    }
    return false;
}

TextRun StyleOf(const Styles& st, const TextRun& base) {
    TextRun r;
    r.Color = st.colors.empty() ? base.Color : st.colors.back();
    r.Size = st.sizes.empty() ? base.Size : st.sizes.back();
    // Tags can only add to the base style: a bold base stays bold whatever is closed.
    r.Bold = base.Bold || st.bold > 0;
    r.Italic = base.Italic || st.italic > 0;
    return r;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.Color == b.Color && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic;
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    Styles st;
    TextRun current = StyleOf(st, base);
    auto flush = [&] {
        if (current.Text.empty()) return;
        // Tags that enclose nothing leave no split: with a plain base, "a<b></b>b" gives the
        // single run "ab".
        if (!runs.empty() && SameStyle(runs.back(), current)) {
            runs.back().Text += current.Text;
        } else {
            runs.push_back(current);
        }
        current.Text.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag. In "a < b <b>c" the first
            // '<' stays literal and <b> is still recognised.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                Styles trial = st;
                if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
                    // Must run before current is replaced, since the gathered text belongs to the
                    // style before the tag.
                    flush();
                    st = std::move(trial);
                    current = StyleOf(st, base);
                    i = close + 1;
                    continue;
                }
            }
        }
        current.Text.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, TextRun{})) out += r.Text;
    return out;
}

}  // namespace Engine
