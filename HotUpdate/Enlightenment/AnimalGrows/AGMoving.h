#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Random.h"

#include <array>
#include <cstddef>
#include <utility>

// Animal grows' column of three lane animals (its children), sliding left from just beyond the right edge of the
// view and starting again there once past the left edge.
class AGMoving : public Engine::Component {
public:
    // World units per second; the game sets it at each start.
    float Speed = 3.0f;

    // Back beyond the right edge with the player's form and two random ones, shuffled over the lanes, all shown.
    void Reset();

    // From the last place down to the second, each swapped with a place drawn from the first up to itself.
    template <class T, size_t N>
    static void RandomSortB(std::array<T, N>& items);

    void Update() override;
};

template <class T, size_t N>
void AGMoving::RandomSortB(std::array<T, N>& items) {
    for (size_t i = N; i-- > 1;) std::swap(items[i], items[size_t(Engine::Random::RangeInclusive(0, int(i)))]);
}
