/*
 * Writes random arithmetic items as text, each with its solved equation, its range line and a hint
 * that asks the same question. Generate picks the stage by difficulty, treating anything below 0
 * as 0 and anything above 2 as 2.
 */
#include "HotUpdate/Enlightenment/TextGames/ShuXueGenerator.h"

#include "Engine/Core/Random.h"

#include <string>

namespace {

constexpr const char* kHint = "计算提示：";

ShuXueClass Sum(int a, int b, const char* range) {
    const std::string question = std::to_string(a) + "+" + std::to_string(b);
    return {question + "=" + std::to_string(a + b), range, kHint + question + "=?"};
}

// Takes the result and the number subtracted, not the two numbers as written: a = 3 and b = 4 give
// "7-4=3".
ShuXueClass Difference(int a, int b, const char* range) {
    const std::string question = std::to_string(a + b) + "-" + std::to_string(b);
    return {question + "=" + std::to_string(a), range, kHint + question + "=?"};
}

ShuXueClass AddOrSubtract(int top, const char* range) {
    const int a = Engine::Random::RangeInclusive(0, top);
    // The second draw is limited by the first, so the sum never passes top: with top 9 and a = 6,
    // b is 0 to 3.
    const int b = Engine::Random::RangeInclusive(0, top - a);
    return Engine::Random::RangeExclusive(0, 2) == 0 ? Sum(a, b, range) : Difference(a, b, range);
}

}  // namespace

ShuXueClass ShuXueGenerator::Generate(int difficulty) {
    if (difficulty <= 0) return ShuXueJieDuanOne();
    if (difficulty == 1) return ShuXueJieDuanTwo();
    return ShuXueJieDuanThree();
}

ShuXueClass ShuXueGenerator::ShuXueJieDuanOne() {
    return AddOrSubtract(9, "计算范围：十以内加减。");
}

ShuXueClass ShuXueGenerator::ShuXueJieDuanTwo() {
    return AddOrSubtract(99, "计算范围：百以内加减。");
}

ShuXueClass ShuXueGenerator::ShuXueJieDuanThree() {
    constexpr const char* kRange = "计算范围：百以内加减乘除。";
    // 0 is a sum, 1 a difference, 2 a product and 3 a quotient.
    const int kind = Engine::Random::RangeExclusive(0, 4);
    if (kind < 2) {
        const int a = Engine::Random::RangeInclusive(0, 99);
        const int b = Engine::Random::RangeInclusive(0, 99 - a);
        return kind == 0 ? Sum(a, b, kRange) : Difference(a, b, kRange);
    }
    const int a = Engine::Random::RangeInclusive(0, 9);
    if (kind == 2) {
        // The largest product is 9 × 11 = 99, which keeps this stage within a hundred.
        const int b = Engine::Random::RangeInclusive(0, 11);
        const std::string question = std::to_string(a) + "×" + std::to_string(b);
        return {question + "=" + std::to_string(a * b), kRange, kHint + question + "=？"};
    }
    const int b = Engine::Random::RangeInclusive(1, 11);
    const std::string question = std::to_string(a * b) + "÷" + std::to_string(b);
    return {question + "=" + std::to_string(a), kRange, kHint + question + "=？"};
}
