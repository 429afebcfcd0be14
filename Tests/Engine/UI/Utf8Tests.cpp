#include "Engine/UI/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8Test, SplitCutsATextIntoItsCodePointsKeepingMalformedBytesApart) {
    struct Case {
        std::string Text;
        std::vector<std::string> Pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"画龙点睛", {"画", "龙", "点", "睛"}},
        {"3×4=12", {"3", "×", "4", "=", "1", "2"}},
        {"9÷3=？", {"9", "÷", "3", "=", "？"}},
        // A lead byte without its continuation, then a stray continuation byte: each stands alone.
        {"\xE7"
         "a\x80",
         {"\xE7", "a", "\x80"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Utf8::Split(c.Text), c.Pieces) << c.Text;
    }
}

}  // namespace
