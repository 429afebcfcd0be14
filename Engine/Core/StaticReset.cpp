/*
 * Keeps reset callbacks in one function-local list, built on first use even during static
 * initialisation, and replays them in registration order.
 */
#include "Engine/Core/StaticReset.h"

#include <vector>

namespace Engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticReset::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticReset::RunAll() {
    for (auto& r : Resets()) r();
}

}  // namespace Engine
