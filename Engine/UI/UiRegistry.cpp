/*
 * One process-wide State holds the lists of enabled components and two change counters. Caches
 * store a counter's value and are stale once it differs, so the counters must only grow.
 */
#include "Engine/UI/UiRegistry.h"

#include "Engine/Core/StaticReset.h"

namespace Engine {
namespace {
struct State {
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::vector<LayoutGroup*> groups;
    uint64_t hierarchyVersion = 1;
    uint64_t componentEpoch = 1;
};

State& S() {
    // Built on first use, so static initialisers in other files can call in at any time.
    static State state;
    return state;
}

// The version keeps counting across resets, so a cache built before a reset never looks current after it.
StaticResetEntry s_reset([] {
    // Both counters are saved first because assigning a new State sets them back to 1.
    const uint64_t version = S().hierarchyVersion;
    const uint64_t epoch = S().componentEpoch;
    S() = State{};
    S().hierarchyVersion = version + 1;
    S().componentEpoch = epoch + 1;
});
}  // namespace

std::vector<Canvas*>& UiRegistry::Canvases() {
    return S().canvases;
}
std::vector<Graphic*>& UiRegistry::Graphics() {
    return S().graphics;
}
std::vector<LayoutGroup*>& UiRegistry::LayoutGroups() {
    return S().groups;
}
uint64_t UiRegistry::HierarchyVersion() {
    return S().hierarchyVersion;
}
void UiRegistry::BumpHierarchy() {
    ++S().hierarchyVersion;
}
uint64_t UiRegistry::ComponentEpoch() {
    return S().componentEpoch;
}
void UiRegistry::BumpComponents() {
    ++S().componentEpoch;
}

}  // namespace Engine
