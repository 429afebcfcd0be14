#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeNameTest.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"

#include <string>
#include <string_view>
#include <vector>

// A game's mode table: which scene names are plain and which colour pair each coloured name gets. Tests run in
// their fixed order and the first match decides. Two shapes exist; build the game's table once as a static:
//
//   // Coloured unless plain: the plain name first, then the second colour; any other name is coloured with
//   // the default second colour. A name holding both the plain word and a coloured word is plain.
//   static const ArcadeModeTable kModes = ArcadeModeTable::ColouredUnlessPlain(
//       ArcadeNameTest::Contains, "BallEvasion", {{"OceanAdventure", ArcadeColors::Blue}}, ArcadeColors::Green);
//
//   // Plain unless coloured: each coloured mode has its own test; a name matching none is plain.
//   static const ArcadeModeTable kModes = ArcadeModeTable::PlainUnlessColoured(
//       ArcadeNameTest::Contains, {{"MagicalAdventurer", ArcadeColors::Blue}, {"RescueOperation",
//       ArcadeColors::Green}});
//
//   ArcadeMode mode = kModes.PickActive();   // or kModes.Pick(nameTakenAtCreation)
class ArcadeModeTable {
public:
    // One coloured mode: the word (or whole name) of its test and its second colour.
    struct Colouring {
        std::string Name;
        Engine::Color Second;
    };

    static ArcadeModeTable ColouredUnlessPlain(ArcadeNameTest test, std::string plainName,
                                               const std::vector<Colouring>& coloured, Engine::Color defaultSecond);
    static ArcadeModeTable PlainUnlessColoured(ArcadeNameTest test, const std::vector<Colouring>& coloured);

    ArcadeMode Pick(std::string_view sceneName) const { return _choice.Pick(sceneName); }
    // The active scene's name, read now.
    ArcadeMode PickActive() const { return _choice.PickActive(); }

private:
    explicit ArcadeModeTable(ArcadeSceneChoice<ArcadeMode> choice) : _choice(std::move(choice)) {}

    ArcadeSceneChoice<ArcadeMode> _choice;
};
