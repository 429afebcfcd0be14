/*
 * Draws template-index pairs from a list that shrinks as candidates fail. Choose gets a list
 * position through DrawPosition, tests the pair standing there against the corridor spacing and
 * strikes it off on failure, while WeightedPosition turns the raw random number into that
 * position.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCombination.h"

#include "Engine/Core/Random.h"

#include <cstddef>

namespace Corvath {
namespace {

struct Weight {
    int position;
    int minCount;
    int below;  // r < below * count
};

// Cumulative bounds, in fiftieths per entry; position 6 is left out on purpose.
constexpr std::array<Weight, 8> kWeights{
    {{0, 1, 10}, {1, 2, 15}, {2, 3, 18}, {3, 4, 28}, {4, 5, 32}, {5, 6, 42}, {7, 8, 46}, {8, 9, 51}}};

float LengthOf(const std::vector<float>& lengths, int index) {
    return index >= 0 && static_cast<size_t>(index) < lengths.size() ? lengths[static_cast<size_t>(index)] : 0.0f;
}

}  // namespace

// Each minCount is one more than its position, so for a count of at least 1 the result is an index
// inside the list. With 9 entries, r = 100 gives position 1: it is not below 10 * 9 = 90 but is
// below 15 * 9 = 135.
int BallEvasionCombination::WeightedPosition(int count, int r) {
    for (const Weight& w : kWeights) {
        if (count >= w.minCount && r < w.below * count) return w.position;
    }
    return 0;
}

int BallEvasionCombination::DrawPosition(int count) {
    return WeightedPosition(count, Engine::Random::RangeExclusive(0, 50 * count));
}

BallEvasionCombination::Pair BallEvasionCombination::Choose(bool isLeft, float newestOffset,
                                                            const std::vector<float>& lengths, float ballDiameter) {
    std::array<Pair, kCombination.size()> left = kCombination;
    size_t count = left.size();
    for (int attempt = 0; attempt < kMaxTries && count > 0; ++attempt) {
        const size_t at = static_cast<size_t>(DrawPosition(static_cast<int>(count)));
        const Pair pair = left[at];
        const float x = LengthOf(lengths, isLeft ? pair.first : pair.second);
        const float y = LengthOf(lengths, isLeft ? pair.second : pair.first);
        const float d = newestOffset + x - y - 1.5f * ballDiameter;
        if (d > 0.0f && d < kMaxSpacing) return pair;
        // Closing the gap keeps the order; weights belong to positions, so each later pair takes
        // over the weight one place ahead.
        for (size_t k = at + 1; k < count; ++k) left[k - 1] = left[k];
        --count;
    }
    return Engine::Random::RangeExclusive(0, 2) == 0 ? Pair{0, 0} : Pair{1, 1};
}

}  // namespace Corvath
