#pragma once

#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeNameTest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A value chosen by the scene's name: rules tested in their fixed order, the first match decides, and a name that
// matches none takes the fallback. Games use it for everything that depends on the scene name besides the colours
// (ArcadeModeTable covers those): fixed best-score and music keys, level tables, per-mode positions.
//
//   static const ArcadeSceneChoice<std::string> kBestKey(
//       {{ArcadeNameTest::Contains, "LineUp", "LineUpHighScore"},
//        {ArcadeNameTest::Contains, "ExpertBuilder", "ExpertBuilderHighScore"}},
//       "BirdRowStationHighScore");
//   Engine::Prefs::GetInt(kBestKey.PickActive(), 0);
//
// The mode is never stored by the engine: PickActive reads the active scene's name at the moment of the call, so a
// game that wants the name of its own scene start keeps the picked value (or the name) itself.
template <class T>
class ArcadeSceneChoice {
public:
    struct Rule {
        ArcadeNameTest Test;
        std::string Name;
        T Value;
    };

    ArcadeSceneChoice(std::vector<Rule> rules, T fallback) : _rules(std::move(rules)), _fallback(std::move(fallback)) {}

    const T& Pick(std::string_view sceneName) const {
        for (const Rule& rule : _rules) {
            if (ArcadeNameMatches(rule.Test, sceneName, rule.Name)) return rule.Value;
        }
        return _fallback;
    }

    const T& PickActive() const { return Pick(UtilityTool::ScenesUtility::GetActiveScene()); }

    const std::vector<Rule>& Rules() const { return _rules; }
    const T& Fallback() const { return _fallback; }

private:
    std::vector<Rule> _rules;
    T _fallback;
};
