/*
 * Checks how a scene name selects a Pellmire mode: what is painted, which title is shown and which
 * key holds the music setting. The parameterized test enters each scene, looks at the panels and
 * renderers before play, and then starts a run. The other tests cover mode names with extra words
 * and the values the music key may hold. What the scene reads at its start is prepared before it
 * is entered.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "Tests/HotUpdate/FineRivozo/Pellmire/PellmireTest.h"
#include "Tests/Support/ArcadeModeCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Pellmire::VQZUIController;

using ModeCase = ArcadeModeCase;

class PellmireModeTest : public PellmireTest, public ::testing::WithParamInterface<ModeCase> {};

// A coloured row is painted red or in its second colour. The plain row has no second colour, and
// the tests skip that comparison for it.
const ModeCase kModes[] = {
    {"Pellmire", false, {}, "翻墙小将"},
    {"ZozozezIraze", true, ArcadeColors::Blue, "勇闯尖刺谷"},
    {"VazudazizAvizida", true, ArcadeColors::Green, "飞檐走壁"},
};

TEST_P(PellmireModeTest, EachSceneOpensOnItsStartPanelAndPaintsPlayerAndWallsOnly) {
    const ModeCase& mode = GetParam();
    Enter(mode.Scene);
    EXPECT_EQ(Ui2().Mode().Coloured, mode.Coloured);
    if (mode.Coloured) {
        EXPECT_EQ(Ui2().Mode().Second, mode.Second);
    }
    EXPECT_TRUE(Shows("UICanvas/MenuPanel"));
    EXPECT_FALSE(Shows("UICanvas/GamePanel"));
    EXPECT_FALSE(Shows("UICanvas/SettingPanel"));
    EXPECT_FALSE(Shows("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/MenuPanel/Box/Title"), mode.Title);
    // The flag is static and outlives a scene, so opening on the start panel has to leave it
    // false.
    EXPECT_FALSE(VQZUIController::playingMode);

    EXPECT_TRUE(mode.IsPaint(Player()->GetComponent<Engine::SpriteRenderer>()->Color()));
    for (const char* wall : {"WallLeft", "WallRight"}) {
        auto* renderer = Find(wall)->GetComponent<Engine::SpriteRenderer>();
        // The player is tinted through its renderer, but the walls through a material of their
        // own. In the plain mode no such material may exist, which shows the walls were left
        // alone.
        EXPECT_EQ(renderer->HasInstancedMaterial(), mode.Coloured) << wall;
        if (mode.Coloured) {
            EXPECT_TRUE(mode.IsPaint(renderer->GetMaterial()->Color())) << wall;
        }
    }
    // Spikes and bonus items keep their own colours.
    for (const auto& spike : Spawner()._obstacles) {
        EXPECT_EQ(spike.Get()->GetComponent<Engine::SpriteRenderer>()->Color(), Engine::Color::white);
    }
    for (const auto& item : Spawner().BonusItems) {
        EXPECT_EQ(item.Get()->GetComponent<Engine::SpriteRenderer>()->Color(), Engine::Color::white);
    }

    StartPlaying();
    EXPECT_FALSE(Shows("UICanvas/MenuPanel"));
    EXPECT_TRUE(Shows("UICanvas/GamePanel"));
}

// Test names end in the scene name, so a single mode can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Modes, PellmireModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.Scene); });

TEST_F(PellmireTest, ModeWordsAreFoundAnywhereInTheNameAndOtherNamesArePlain) {
    struct Case {
        const char* Name;
        bool Coloured;
        Engine::Color Second;
    };
    // A mode word counts with text before or after it. When a name holds both words the blue mode
    // wins, so the order in which the words are tested matters.
    const std::vector<Case> cases = {
        {"ZozozezIrazeVR", true, ArcadeColors::Blue},
        {"MyVazudazizAvizida", true, ArcadeColors::Green},
        {"ZozozezIrazeVazudazizAvizida", true, ArcadeColors::Blue},
        {"Pellmire", false, {}},
        {"Anything", false, {}},
    };
    for (const Case& c : cases) {
        const ArcadeMode mode = VQZUIController::Modes().Pick(c.Name);
        EXPECT_EQ(mode.Coloured, c.Coloured) << c.Name;
        if (c.Coloured) {
            EXPECT_EQ(mode.Second, c.Second) << c.Name;
        }
    }
}

TEST_F(PellmireTest, OnlyAStoredOneTurnsTheMusicOnAndTheToggleStoresIt) {
    struct Case {
        int Stored;  // -1: nothing stored
        bool On;
    };
    // With nothing stored the music is on, unlike a stored 0 or 2; of the stored values tried, 1
    // alone turns it on.
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // Preferences and volume are global and survive the scene change. Both are reset before
        // each entry, so that a case that ended silent cannot decide the next one.
        Engine::Prefs::DeleteAll();
        if (c.Stored >= 0) Engine::Prefs::SetInt("ZozozezIrazeAudio", c.Stored);
        Engine::AudioListener::SetVolume(1.0f);
        Enter("ZozozezIraze");
        EXPECT_EQ(Ui2().ToggleMusic.Get()->IsOn(), c.On) << c.Stored;
        EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), c.On ? 1.0f : 0.0f) << c.Stored;
    }
    // Continues in the scene of the last case, where a stored 2 left the music off, so a single
    // click on the toggle turns it on and stores 1.
    StartPlaying();
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/MusicToggle"));
    EXPECT_EQ(Engine::Prefs::GetInt("ZozozezIrazeAudio", -1), 1);
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey("PellmireAudio"));
}

}  // namespace
}  // namespace Lumora::Testing
