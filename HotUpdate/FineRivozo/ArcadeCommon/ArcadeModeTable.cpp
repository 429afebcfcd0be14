/*
 * Turns a game's coloured names into an ordered rule list with a fallback mode. ColouredRules
 * keeps the caller's order, which matters because the first match decides.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"

#include <utility>

namespace {

std::vector<ArcadeSceneChoice<ArcadeMode>::Rule> ColouredRules(
    ArcadeNameTest test, const std::vector<ArcadeModeTable::Colouring>& coloured) {
    std::vector<ArcadeSceneChoice<ArcadeMode>::Rule> rules;
    // The extra slot lets ColouredUnlessPlain insert its plain rule without a second allocation.
    rules.reserve(coloured.size() + 1);
    for (const auto& c : coloured) rules.push_back({test, c.Name, ArcadeMode::WithSecond(c.Second)});
    return rules;
}

}  // namespace

ArcadeModeTable ArcadeModeTable::ColouredUnlessPlain(ArcadeNameTest test, std::string plainName,
                                                     const std::vector<Colouring>& coloured,
                                                     Engine::Color defaultSecond) {
    auto rules = ColouredRules(test, coloured);
    // The plain test runs first, so a name that also holds a coloured word stays plain.
    rules.insert(rules.begin(), {test, std::move(plainName), ArcadeMode::Plain()});
    // With plain word "Ball" and "Ocean" for blue under a Contains test, "OceanBall" is plain,
    // "OceanRun" gets blue and "Run" gets defaultSecond.
    return ArcadeModeTable({std::move(rules), ArcadeMode::WithSecond(defaultSecond)});
}

ArcadeModeTable ArcadeModeTable::PlainUnlessColoured(ArcadeNameTest test, const std::vector<Colouring>& coloured) {
    return ArcadeModeTable({ColouredRules(test, coloured), ArcadeMode::Plain()});
}
