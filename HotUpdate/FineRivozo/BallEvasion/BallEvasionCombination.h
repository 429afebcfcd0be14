#pragma once

#include <array>
#include <utility>
#include <vector>

namespace Corvath {

// Which two wall templates the next pair of the corridor uses. A weighted draw over the nine template-index pairs,
// checked against the newest pair's spacing so the corridor stays passable; a pair that fails is struck off and the
// draw runs again, a few times at most.
//
//   auto [i, j] = BallEvasionCombination::Choose(isLeft, newest.parallelOffset, lengths, ballDiameter);
class BallEvasionCombination {
public:
    BallEvasionCombination() = delete;

    using Pair = std::pair<int, int>;

    // The fixed order the weights refer to.
    static constexpr std::array<Pair, 9> kCombination{
        {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}};
    // The pair of a corridor's first wall pair.
    static constexpr Pair kFirstPair{2, 2};
    static constexpr int kMaxTries = 6;
    // A pair passes when 0 < d < kMaxSpacing (d: see Choose).
    static constexpr float kMaxSpacing = 50.0f;

    // The list position picked by `r` (drawn from 0 to 50 * count - 1) in a list of `count` entries. Position 6 has
    // no weight, so whatever entry stands there is never picked; past the rules the draw falls to position 0.
    static int WeightedPosition(int count, int r);
    // Draws r from the engine's random source.
    static int DrawPosition(int count);

    // For a pair of orientation `isLeft` after a pair whose first wall has `newestOffset`: picks (i, j), takes x, y as
    // the lengths of i and j (left) or of j and i (right), and keeps the pair when
    // d = newestOffset + x - y - 1.5 * ballDiameter lies strictly between 0 and kMaxSpacing. After kMaxTries misses:
    // (0, 0) or (1, 1) at even odds, unchecked. A template without a length counts as length 0.
    static Pair Choose(bool isLeft, float newestOffset, const std::vector<float>& lengths, float ballDiameter);
};

}  // namespace Corvath
