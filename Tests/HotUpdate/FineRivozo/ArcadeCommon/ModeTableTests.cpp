/*
 * Checks how a scene name is turned into an arcade mode or into some other per-scene value. The
 * mode tables are built once as constants and asked with plain strings, while a scene choice is
 * the general form that returns a value of its own type. In both, rules are tried in order and a
 * fallback answers when none matches. The last test loads real scenes, since PickActive takes the
 * name from the running scene instead of an argument.
 */
#include "Engine/Core/Scene.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeTestPrinters.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using By = ArcadeNameTest;
constexpr ArcadeMode kPlain = ArcadeMode::Plain();
// WithSecond names only the second colour, because the first is red for every mode, as the check
// on ArcadeMode::First shows.
constexpr ArcadeMode kRedGreen = ArcadeMode::WithSecond(ArcadeColors::Green);
constexpr ArcadeMode kRedBlue = ArcadeMode::WithSecond(ArcadeColors::Blue);

// The mode tables of the arcade games that give theirs in full.
const ArcadeModeTable kBallEvasion = ArcadeModeTable::ColouredUnlessPlain(
    By::Contains, "BallEvasion", {{"OceanAdventure", ArcadeColors::Blue}}, ArcadeColors::Green);
const ArcadeModeTable kFingertipEscape = ArcadeModeTable::ColouredUnlessPlain(
    By::Contains, "FingertipEscape", {{"BreakEncirclement", ArcadeColors::Blue}}, ArcadeColors::Green);
// Equals governs the coloured names as well as the plain one: CatExterminateRat2 misses the blue
// rule and falls to green, where a containment test would have made it blue.
const ArcadeModeTable kBricksBreaker = ArcadeModeTable::ColouredUnlessPlain(
    By::Equals, "BricksBreaker", {{"CatExterminateRat", ArcadeColors::Blue}}, ArcadeColors::Green);
// The order of the pairs matters under containment. ExpertBuilder stands first, so
// BirdRowStationExpertBuilder, which holds both names, becomes red and blue.
const ArcadeModeTable kLineUp = ArcadeModeTable::PlainUnlessColoured(
    By::Contains, {{"ExpertBuilder", ArcadeColors::Blue}, {"BirdRowStation", ArcadeColors::Green}});
const ArcadeModeTable kFoodShopping = ArcadeModeTable::PlainUnlessColoured(
    By::Contains, {{"MagicalAdventurer", ArcadeColors::Blue}, {"RescueOperation", ArcadeColors::Green}});

TEST(ArcadeModeTableTest, EveryModeNameOfEveryShape) {
    struct Case {
        const char* game;
        // A reference is enough here, because the tables are namespace-scope constants that
        // outlive the case list.
        const ArcadeModeTable& table;
        const char* scene;
        ArcadeMode expected;
    };
    const Case cases[] = {
        // Coloured unless plain, by containment: anything not plain is coloured, green unless the blue test matches.
        {"ball evasion", kBallEvasion, "BallEvasion", kPlain},
        {"ball evasion", kBallEvasion, "OceanAdventure", kRedBlue},
        {"ball evasion", kBallEvasion, "TouchZoo", kRedGreen},
        {"ball evasion", kBallEvasion, "NoSuchScene", kRedGreen},
        {"ball evasion", kBallEvasion, "", kRedGreen},
        {"ball evasion", kBallEvasion, "MyBallEvasion2", kPlain},
        // The plain test comes first.
        {"ball evasion", kBallEvasion, "BallEvasionOceanAdventure", kPlain},
        {"ball evasion", kBallEvasion, "OceanAdventureBallEvasion", kPlain},
        {"fingertip escape", kFingertipEscape, "FingertipEscape", kPlain},
        {"fingertip escape", kFingertipEscape, "BreakEncirclement", kRedBlue},
        {"fingertip escape", kFingertipEscape, "EscapeFire", kRedGreen},
        // Coloured unless plain, by equality: only the exact plain name is plain.
        {"bricks breaker", kBricksBreaker, "BricksBreaker", kPlain},
        {"bricks breaker", kBricksBreaker, "CatExterminateRat", kRedBlue},
        {"bricks breaker", kBricksBreaker, "PickingPeach", kRedGreen},
        {"bricks breaker", kBricksBreaker, "BricksBreaker2", kRedGreen},
        {"bricks breaker", kBricksBreaker, "CatExterminateRat2", kRedGreen},
        // Plain unless coloured: a name matching no test is plain; the first coloured test wins.
        {"line-up", kLineUp, "LineUp", kPlain},
        {"line-up", kLineUp, "ExpertBuilder", kRedBlue},
        {"line-up", kLineUp, "BirdRowStation", kRedGreen},
        {"line-up", kLineUp, "BirdRowStationExpertBuilder", kRedBlue},
        {"line-up", kLineUp, "NoSuchScene", kPlain},
        {"food shopping", kFoodShopping, "FoodShopping", kPlain},
        {"food shopping", kFoodShopping, "MagicalAdventurer", kRedBlue},
        {"food shopping", kFoodShopping, "RescueOperation", kRedGreen},
        {"food shopping", kFoodShopping, "", kPlain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table.Pick(c.scene), c.expected) << c.game << " in \"" << c.scene << "\"";
    }
}

TEST(ArcadeModeTableTest, ModesCompareByColourOnlyWhenColoured) {
    // Plain is compared with an uncoloured mode that carries blue, so equality has to ignore the
    // second colour when the mode is not coloured.
    EXPECT_EQ(ArcadeMode::Plain(), (ArcadeMode{false, ArcadeColors::Blue}));
    EXPECT_NE(kRedGreen, kRedBlue);
    EXPECT_NE(kPlain, kRedGreen);
    EXPECT_EQ(ArcadeMode::First, ArcadeColors::Red);
}

// Gives these tests a running engine, which PickActive needs in order to have an active scene.
class ArcadeSceneChoiceTest : public Lumora::Testing::EngineTest {};

TEST_F(ArcadeSceneChoiceTest, FirstMatchingRuleInOrderElseTheFallback) {
    // The line-up keys: a different order from its mode table, and the last mode is the fallback.
    const ArcadeSceneChoice<std::string> keys(
        {{By::Contains, "LineUp", "LineUpHighScore"}, {By::Contains, "ExpertBuilder", "ExpertBuilderHighScore"}},
        "BirdRowStationHighScore");
    EXPECT_EQ(keys.Pick("LineUp"), "LineUpHighScore");
    EXPECT_EQ(keys.Pick("ExpertBuilder"), "ExpertBuilderHighScore");
    EXPECT_EQ(keys.Pick("ExpertBuilderLineUp"), "LineUpHighScore");
    EXPECT_EQ(keys.Pick("BirdRowStation"), "BirdRowStationHighScore");
    EXPECT_EQ(keys.Pick("Anything"), "BirdRowStationHighScore");

    // Each rule carries its own kind of test. "Exact" meets both rules and takes 1 from the first,
    // "Exactly" fails the equality but contains "Exa" and gives 2, and "exact" meets neither and
    // gives the fallback 0.
    const ArcadeSceneChoice<int> mixed({{By::Equals, "Exact", 1}, {By::Contains, "Exa", 2}}, 0);
    EXPECT_EQ(mixed.Pick("Exact"), 1);
    EXPECT_EQ(mixed.Pick("Exactly"), 2);
    EXPECT_EQ(mixed.Pick("exact"), 0) << "names are compared case-sensitively";
}

// One table is asked before and after a scene change. If it kept its first answer, the second
// check would still see red and blue instead of plain.
TEST_F(ArcadeSceneChoiceTest, PickActiveReadsTheSceneActiveAtTheCall) {
    for (const char* name : {"OceanAdventure", "BallEvasion"}) {
        Engine::SceneRegistry::Register(name, std::string("Scenes/Tests/") + name + ".scene", [](Engine::Scene&) {});
    }
    ASSERT_TRUE(Rt().LoadSceneNow("OceanAdventure"));
    EXPECT_EQ(kBallEvasion.PickActive(), kRedBlue);
    ASSERT_TRUE(Rt().LoadSceneNow("BallEvasion"));
    EXPECT_EQ(kBallEvasion.PickActive(), kPlain);
}

}  // namespace
