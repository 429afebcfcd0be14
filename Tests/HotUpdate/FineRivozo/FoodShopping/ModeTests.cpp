/*
 * Checks what the scene name decides: the paint of the catcher and the objects, the title and the
 * key of the stored music setting. One parameterised test enters each scene of the table and
 * follows it from the start panel into play. The other tests ask the mode picker directly with
 * made-up names, and write the audio preference before entering a scene to see what the toggle and
 * the volume make of it.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "Tests/HotUpdate/FineRivozo/FoodShopping/FoodShoppingTest.h"
#include "Tests/Support/ArcadeModeCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using ModeCase = ArcadeModeCase;

class FoodShoppingModeTest : public FoodShoppingTest, public ::testing::WithParamInterface<ModeCase> {};

// Each row holds the scene name, whether it is coloured, its second colour and the title on the
// start panel. The plain scene leaves the colour empty.
const ModeCase kModes[] = {
    {"FoodShopping", false, {}, "食物购物"},
    {"MagicalAdventurer", true, ArcadeColors::Blue, "魔法冒险家"},
    {"RescueOperation", true, ArcadeColors::Green, "救援行动"},
};

TEST_P(FoodShoppingModeTest, EachSceneOpensOnItsStartPanelAndPaintsCatcherAndObjectsByMode) {
    const ModeCase& mode = GetParam();
    Enter(mode.Scene);
    EXPECT_EQ(Game().Mode().Coloured, mode.Coloured);
    // A plain mode has no second colour to compare, so only coloured ones are checked.
    if (mode.Coloured) {
        EXPECT_EQ(Game().Mode().Second, mode.Second);
    }
    EXPECT_TRUE(Shows("UICanvas/MainPanel"));
    EXPECT_FALSE(Shows("UICanvas/GamePanel"));
    EXPECT_FALSE(Shows("UICanvas/SettingPanel"));
    EXPECT_FALSE(Shows("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/MainPanel/Box/Title"), mode.Title);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/LostFood"), "8");
    EXPECT_EQ(Falling(), 0) << "nothing falls before the start button";

    EXPECT_TRUE(mode.IsPaint(Catcher().GetComponent<Engine::SpriteRenderer>()->Color()));
    ASSERT_TRUE(Ui().Click("UICanvas/MainPanel/Box/BtnStart"));
    EXPECT_FALSE(Shows("UICanvas/MainPanel"));
    EXPECT_TRUE(Shows("UICanvas/GamePanel"));
    // Spawns over a few seconds, each painted on its own draw.
    RunFor(6.0);
    const auto falling = Engine::FindObjectsOfType<FoodObjectMove>();
    // At score 0 spawns come at the button press and about 2.4 s and 4.7 s after it. Asking for
    // two of the three leaves room for one that has already fallen out or been caught.
    ASSERT_GE(falling.size(), 2u);
    for (const FoodObjectMove* object : falling) {
        EXPECT_TRUE(mode.IsPaint(object->GetComponent<Engine::SpriteRenderer>()->Color())) << object->Name();
    }
}

// The scene name becomes the test's suffix, so it must be unique in the table and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, FoodShoppingModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.Scene); });

TEST_F(FoodShoppingTest, ModeWordsAreFoundAnywhereInTheNameAndOtherNamesArePlain) {
    struct Case {
        const char* Name;
        bool Coloured;
        Engine::Color Second;
    };
    // The third name holds both words and gets Blue, so MagicalAdventurer wins over
    // RescueOperation.
    const std::vector<Case> cases = {
        {"MagicalAdventurerVR", true, ArcadeColors::Blue},
        {"TheRescueOperation", true, ArcadeColors::Green},
        {"MagicalAdventurerRescueOperation", true, ArcadeColors::Blue},
        {"FoodShopping", false, {}},
        {"Anything", false, {}},
    };
    for (const Case& c : cases) {
        const ArcadeMode mode = FoodGameManager::Modes().Pick(c.Name);
        EXPECT_EQ(mode.Coloured, c.Coloured) << c.Name;
        if (c.Coloured) {
            EXPECT_EQ(mode.Second, c.Second) << c.Name;
        }
    }
}

TEST_F(FoodShoppingTest, OnlyAStoredZeroTurnsTheScenesMusicOffAndTheToggleStoresIt) {
    // Stored before the scene is entered, because the toggle is expected to be off as soon as it
    // opens.
    Engine::Prefs::SetInt("RescueOperationAudio", 0);
    Enter("RescueOperation");
    Engine::Toggle* toggle = Game().ToggleMusic.Get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);

    ASSERT_TRUE(Ui().Click("UICanvas/MainPanel/Box/BtnStart"));
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/MusicToggle"));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
    // The default of -1 tells a missing entry from a stored 0 or 1.
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", -1), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("FoodShoppingAudio"));

    // Any other stored value leaves toggle and volume as the scene has them.
    Engine::Prefs::SetInt("FoodShoppingAudio", 7);
    Enter("FoodShopping");
    EXPECT_TRUE(Game().ToggleMusic.Get()->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
}  // namespace Lumora::Testing
