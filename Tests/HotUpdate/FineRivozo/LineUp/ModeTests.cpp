/*
 * Checks how a scene name selects a line-up mode: its colours, its best score and music keys, its
 * title and its sprites. One parameterized test walks each shipped scene from the start panel into
 * a short run. The plain tests cover the lookup for odd names, a restart with scripted random
 * values, and the music setting. Stored preferences are set before a scene is entered, because the
 * scene reads them as it starts.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "Tests/HotUpdate/FineRivozo/LineUp/LineUpTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

struct ModeCase {
    const char* Scene;
    bool Coloured;
    Engine::Color Second;
    const char* BestKey;
    const char* AudioKey;
    const char* Title;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
// scene name and not as raw bytes. It has to stay in the namespace of ModeCase for that.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.Scene;
}

class LineUpModeTest : public LineUpTest, public ::testing::WithParamInterface<ModeCase> {};

// Second is the colour a coloured mode uses beside red. The plain row leaves it empty, and the
// tests compare it only when Coloured is set.
const ModeCase kModes[] = {
    {"LineUp", false, {}, "LineUpHighScore", "LineUpAudio", "搭桥"},
    {"ExpertBuilder", true, ArcadeColors::Blue, "ExpertBuilderHighScore", "ExpertBuilderAudio", "建筑专家"},
    {"BirdRowStation", true, ArcadeColors::Green, "BirdRowStationHighScore", "BirdRowStationAudio", "小鸟排排站"},
};

// A coloured mode draws at random between red and its second colour, so either one is accepted.
// The plain mode must leave the renderer at white.
bool IsSetColour(Engine::Color c, const ModeCase& mode) {
    return mode.Coloured ? (c == ArcadeColors::Red || c == mode.Second) : c == Engine::Color::white;
}

TEST_P(LineUpModeTest, EachSceneHasItsColoursKeysAndStartPanel) {
    const ModeCase& mode = GetParam();
    Enter(mode.Scene);
    EXPECT_EQ(Game().Mode().Coloured, mode.Coloured);
    if (mode.Coloured) {
        EXPECT_EQ(Game().Mode().Second, mode.Second);
    }
    EXPECT_EQ(LineUpScoreManager::BestKey(mode.Scene), mode.BestKey);
    EXPECT_EQ(LineUpUIManager::AudioKey(mode.Scene), mode.AudioKey);
    // The best is written at scene start, 0 when there was none.
    EXPECT_TRUE(Engine::Prefs::HasKey(mode.BestKey));
    // The fallback of -1 keeps a stored 0 apart from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt(mode.BestKey, -1), 0);

    EXPECT_EQ(State(), LineUpGameState::MENU);
    EXPECT_TRUE(Shows("UICanvas/MainMenu"));
    EXPECT_FALSE(Shows("UICanvas/Gameplay"));
    EXPECT_FALSE(Shows("UICanvas/Pause"));
    EXPECT_FALSE(Shows("UICanvas/GameOver"));
    EXPECT_EQ(Ui().TextOf("UICanvas/MainMenu/Box/Title"), mode.Title);

    // The first bridge stands from the start: end block, then the start block against the left screen edge.
    ASSERT_EQ(Game().obstacleList.size(), 2u);
    EXPECT_EQ(Newest(), Block(1));
    // The block's centre lies half a width inside the left edge. With a width of 1 and a screen
    // bound of 3 that is -2.5, so its left side touches -3.
    EXPECT_NEAR(XOf(Block(1)), Game().obstacleWidth / 2.0f - Game().screenBounds.x, 1e-4f);
    EXPECT_FLOAT_EQ(YOf(Block(1)), 1.0f);
    EXPECT_NEAR(XOf(Block(0)), XOf(Block(1)) + Game().obstacleWidth * static_cast<float>(Game().bridgeLength), 1e-4f);
    EXPECT_FLOAT_EQ(YOf(Block(0)), 0.0f);
    EXPECT_GE(Game().bridgeLength, 5);
    EXPECT_LE(Game().bridgeLength, 7);

    // Every block placed over a run wears the mode's colours; the plain mode paints nothing.
    StartPlaying();
    // Stops before the last column, because finishing the bridge would replace the blocks. Even
    // with the shortest length, 5, the three stops at indices 2, 3 and 4 fit and block 5 is left
    // moving.
    for (int i = 0; i < 3 && State() == LineUpGameState::PLAYING && Game().obstacleIndex < Game().bridgeLength; ++i) {
        StopNewestAt(0.0f);
        ASSERT_TRUE(WaitForMovingBlock());
    }
    for (const auto& block : Game().obstacleList) {
        const auto* renderer = block.Get()->GetComponent<Engine::SpriteRenderer>();
        EXPECT_TRUE(IsSetColour(renderer->Color(), mode)) << block.Get()->Name();
    }
}

// The scene name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, LineUpModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.Scene); });

TEST_F(LineUpTest, ModeWordsAreTestedInOrderAndUnknownNamesArePlain) {
    struct Case {
        const char* Name;
        bool Coloured;
        Engine::Color Second;
        const char* BestKey;
    };
    // Colours and keys are looked up separately, and the rows pin where they differ.
    // "LineUpExpertBuilder" gets the blue colours but the "LineUp" key, as that word is tested
    // first for keys. An unknown name is plain in colour yet still falls to the "BirdRowStation"
    // key.
    const std::vector<Case> cases = {
        {"LineUpExpertBuilder", true, ArcadeColors::Blue, "LineUpHighScore"},
        {"ExpertBuilderBirdRowStation", true, ArcadeColors::Blue, "ExpertBuilderHighScore"},
        {"BirdRowStationVR", true, ArcadeColors::Green, "BirdRowStationHighScore"},
        {"Anything", false, {}, "BirdRowStationHighScore"},
    };
    for (const Case& c : cases) {
        const ArcadeMode mode = LineUpGameManager::Modes().Pick(c.Name);
        EXPECT_EQ(mode.Coloured, c.Coloured) << c.Name;
        if (c.Coloured) {
            EXPECT_EQ(mode.Second, c.Second) << c.Name;
        }
        EXPECT_EQ(LineUpScoreManager::BestKey(c.Name), c.BestKey) << c.Name;
    }
}

TEST_F(LineUpTest, TheRedBlueSceneDressesABridgeFromItsSecondSetWhenTheBridgeDrawsIt) {
    Enter("ExpertBuilder");
    const auto& second = Game().ObstacleSprites2;
    ASSERT_FALSE(second.empty());
    // A restart builds a new bridge: length, sprite set 1, then the start block's colour and sprite.
    Engine::Random::PushScripted({5.0, 1.0, 0.0, 1.0});
    // The values must be queued before this call, and they are used in order: another random draw
    // added ahead of them in the restart would shift each one and break the expectations below.
    Game().RestartGame();
    const auto* start = Block(1)->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(Game().currentSpriteIndex, 1);
    EXPECT_EQ(start->Sprite(), second[1]);
    EXPECT_EQ(start->Color(), ArcadeColors::Red);
}

TEST_F(LineUpTest, TheMusicSettingIsTheModesOwnAndOnlyAStoredOneIsOn) {
    // Stored before the scene is entered, since the toggle and the volume take their state from it
    // at scene start.
    Engine::Prefs::SetInt("BirdRowStationAudio", 0);
    Enter("BirdRowStation");
    auto* toggle = Panels().ToggleMusic.Get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);

    StartPlaying();
    ASSERT_TRUE(Ui().Click("UICanvas/Gameplay/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/Pause/Box/MusicToggle"));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Engine::Prefs::GetInt("BirdRowStationAudio", -1), 1);
    // Shows that the click wrote to this mode's key and left the other mode's setting alone.
    EXPECT_FALSE(Engine::Prefs::HasKey("LineUpAudio"));

    // Anything but a stored 1 reads off.
    Engine::Prefs::SetInt("LineUpAudio", 7);
    Enter("LineUp");
    EXPECT_FALSE(Panels().ToggleMusic.Get()->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
}

}  // namespace
}  // namespace Lumora::Testing
