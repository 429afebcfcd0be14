/*
 * Sweeps 2000 seeds at each of the three difficulties and parses the item's name back into
 * operands, operator and result, so the arithmetic is worked out again instead of being compared
 * with stored answers. The hint and the range text are rebuilt from the same name and difficulty.
 * Seeding before each item makes a failure repeatable from its seed.
 */
#include "Engine/Core/Random.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Enlightenment/TextGames/ShuXueGenerator.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

// Over many seeds: every item is a true equation in its difficulty's range, with its hint and range text.
TEST(ShuXueGeneratorTest, EveryItemIsATrueEquationInItsRange) {
    // × and ÷ take several bytes in UTF-8, so they are alternatives here; a bracketed class would
    // match single bytes. Unsigned digits also reject a negative result.
    const std::regex form("(\\d+)(\\+|-|×|÷)(\\d+)=(\\d+)");
    const std::string ranges[] = {"计算范围：十以内加减。", "计算范围：百以内加减。", "计算范围：百以内加减乘除。"};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        std::set<std::string> kinds;
        for (uint64_t seed = 1; seed <= 2000; ++seed) {
            Engine::Random::Seed(seed);
            const ShuXueClass item = ShuXueGenerator::Generate(difficulty);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(item.name, m, form)) << item.name;
            const int x = std::stoi(m[1]), y = std::stoi(m[3]), z = std::stoi(m[4]);
            const std::string op = m[2];
            kinds.insert(op);
            EXPECT_EQ(item.connet, ranges[difficulty]);
            const std::string question = item.name.substr(0, item.name.find('='));
            // Sums and differences end in an ASCII question mark, products and quotients in the
            // full-width one: 3+4=7 needs the hint 计算提示：3+4=?.
            EXPECT_EQ(item.provenance, "计算提示：" + question + (op == "+" || op == "-" ? "=?" : "=？"));
            const size_t length = Engine::Utf8::Length(item.name);
            if (op == "+") {
                EXPECT_EQ(x + y, z);
                EXPECT_LE(z, difficulty == 0 ? 9 : 99);
            } else if (op == "-") {
                EXPECT_EQ(x - y, z);
                EXPECT_GE(z, 0);
                EXPECT_LE(x, difficulty == 0 ? 9 : 99);
            } else if (op == "×") {
                EXPECT_EQ(x * y, z);
                EXPECT_LE(x, 9);
                EXPECT_LE(y, 11);
            } else {
                // Checked first because the product check alone would accept 0÷0=0.
                ASSERT_GE(y, 1) << "never a zero divisor: " << item.name;
                EXPECT_LE(y, 11);
                EXPECT_EQ(z * y, x);
                EXPECT_LE(z, 9);
            }
            if (difficulty == 0) {
                EXPECT_EQ(length, 5u) << item.name;
            }
            EXPECT_LE(length, size_t(ShuXueGenerator::kLongest)) << item.name;
        }
        const std::set<std::string> expected =
            difficulty < 2 ? std::set<std::string>{"+", "-"} : std::set<std::string>{"+", "-", "×", "÷"};
        // Equality works both ways: each operator of the difficulty must have turned up, and no
        // other.
        EXPECT_EQ(kinds, expected);
    }
}

}  // namespace
