/*
 * Builds a string of distinct Chinese characters of an exact length. Generate takes the caller's
 * characters first and fills up from LevelOne, which obtains its list by decoding a byte range of
 * GB2312 through the system's iconv. A set of characters already seen keeps both sources free of
 * repeats, and unusable input or a missing converter ends in std::invalid_argument.
 */
#include "Tools/Content/CommonHanZi.h"

#include "Engine/UI/Utf8.h"

#include <iconv.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace Lumora::Content {
namespace {

// Level one is rows 16 to 55 of the set's 94 x 94 grid, its bytes 0xB0A1 to 0xD7F9 in its usual encoding.
constexpr int kFirstRow = 0xB0, kLastRow = 0xD7, kFirstCell = 0xA1, kLastCell = 0xFE;

// Accepts exactly one code point from U+4E00 to U+9FFF, so Latin letters, punctuation and
// ideographs from the extension blocks are refused.
bool IsHan(const std::string& c) {
    const std::u32string cp = Engine::Utf8::Decode(c);
    return cp.size() == 1 && cp[0] >= U'\u4E00' && cp[0] <= U'\u9FFF';
}

// Tries 40 rows of 94 cells, 3760 in all, in code order. Each one that decodes adds a single UTF-8
// character.
std::vector<std::string> LevelOne() {
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("the system cannot decode GB2312");
    // Closes the converter on every exit, including an exception from growing the list.
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    std::vector<std::string> chars;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            char in[2] = {static_cast<char>(row), static_cast<char>(cell)};
            char out[8] = {};
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = sizeof(in), outLeft = sizeof(out);
            // The last row ends early: its unassigned cells do not decode and are skipped.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
                // Puts the converter back in its initial state so that a failed cell cannot affect
                // the next one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            chars.emplace_back(out, static_cast<size_t>(outPtr - out));
        }
    }
    return chars;
}

}  // namespace

// Every character of `begin` is validated, even those beyond `count`, and repeats are dropped
// without an error.
std::string CommonHanZi::Generate(std::string_view begin, int count) {
    std::vector<std::string> pool;
    std::set<std::string> seen;
    for (const std::string& c : Engine::Utf8::Split(begin)) {
        if (!IsHan(c)) throw std::invalid_argument("'" + c + "' is not a Chinese character");
        if (seen.insert(c).second) pool.push_back(c);
    }
    for (const std::string& c : LevelOne()) {
        if (static_cast<int>(pool.size()) >= count) break;
        if (seen.insert(c).second) pool.push_back(c);
    }
    // A negative count must be refused before the cast to size_t below, where it would become a
    // huge length.
    if (count < 0 || static_cast<int>(pool.size()) < count) {
        throw std::invalid_argument("there are not " + std::to_string(count) + " common characters");
    }
    // Shortens the pool only when `begin` alone has more than `count` distinct characters: five
    // with a count of 3 keep the first three.
    pool.resize(static_cast<size_t>(count));
    std::string text;
    for (const std::string& c : pool) text += c;
    return text;
}

}  // namespace Lumora::Content
