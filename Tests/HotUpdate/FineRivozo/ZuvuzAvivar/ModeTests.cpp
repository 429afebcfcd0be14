/*
 * Checks that a scene's name alone decides its mode: the menu it returns to, the preference keys
 * for music and best score, whether the flyer is painted and whether the screen is split. A table
 * drives one parameterised test over the six game scenes, and a second test walks from each menu
 * into its game and then uses the music toggle there.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarScenes.h"
#include "Tests/HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Game = RorozaRarudGameManager;

// One row lists what a scene name has to lead to. Painted and SplitScreen also choose which branch
// of the test applies.
struct GameCase {
    const char* Scene;
    const char* Menu;
    const char* MusicKey;
    const char* BestKey;
    bool Painted;
    bool SplitScreen;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.Scene;
}

// The three split-screen scenes keep the menu and music key of their mode but share a single
// best-score key.
const GameCase kGames[] = {
    {"RorozaRarudGame", "RorozaRarudMenu", "RorozaRarudMusic", "RorozaRarudBestScore", false, false},
    {"ZuvuzAvivarGame", "ZuvuzAvivarMenu", "ZuvuzAvivarMusic", "ZuvuzAvivarBestScore", false, false},
    {"RarezuvizEdevezozGame", "RarezuvizEdevezozMenu", "RarezuvizEdevezozMusic", "RarezuvizEdevezozBestScore", true,
     false},
    {"RorozaRarudGameVR", "RorozaRarudMenu", "RorozaRarudMusic", "RorozaRarudBestScoreVR", false, true},
    {"ZuvuzAvivarGameVR", "ZuvuzAvivarMenu", "ZuvuzAvivarMusic", "RorozaRarudBestScoreVR", false, true},
    {"RarezuvizEdevezozGameVR", "RarezuvizEdevezozMenu", "RarezuvizEdevezozMusic", "RorozaRarudBestScoreVR", true,
     true},
};

class ZuvuzAvivarGameTest : public ZuvuzAvivarTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(ZuvuzAvivarGameTest, EachGameSceneHasItsKeysPaintingAndWayBack) {
    const GameCase& c = GetParam();
    EXPECT_EQ(Game::ModeOf(c.Scene).MusicKey, c.MusicKey);
    EXPECT_EQ(Game::BestKeyOf(c.Scene), c.BestKey);
    EXPECT_EQ(Game::IsSplitScreen(c.Scene), c.SplitScreen);

    // The key is written before the scene is entered, because the toggle and the volume are
    // checked straight after the start.
    Engine::Prefs::SetInt(c.MusicKey, 0);
    Enter(c.Scene);
    EXPECT_FALSE(Game::isPause);
    EXPECT_FALSE(Game::isOver);
    EXPECT_FALSE(Game().ToggleMusic.Get()->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(Game().Obstacles.size(), 8u);

    // The flyer's colour is set exactly as given, above 1, only where the name holds the painted word.
    const Engine::Color colour = Flyer().GetComponent<Engine::SpriteRenderer>()->Color();
    if (c.Painted) {
        EXPECT_TRUE(colour == Game::kFlyerRed || colour == Game::kFlyerGreen);
        EXPECT_TRUE(colour.r == 255.0f || colour.g == 191.0f);
    } else {
        EXPECT_EQ(colour, Engine::Color::white);
    }
    // A split-screen scene shows two views and has no menu button.
    EXPECT_EQ(Ui().Find("Camera Right") != nullptr, c.SplitScreen);
    EXPECT_EQ(Ui().Find("UICanvas/PausePanel/Box/BtnMenu") != nullptr, !c.SplitScreen);
    EXPECT_EQ(Ui().Find("UICanvas/GameOver/Box/BtnMenu") != nullptr, !c.SplitScreen);

    // Split-screen scenes are left out, as they offer no way to the menu.
    if (!c.SplitScreen) {
        Game().Menu();
        RunFrames(2);
        EXPECT_EQ(Active(), c.Menu);
    }
}

// The scene names serve as test names, so they must stay unique and free of characters other than
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, ZuvuzAvivarGameTest, ::testing::ValuesIn(kGames),
                         [](const auto& p) { return std::string(p.param.Scene); });

TEST_F(ZuvuzAvivarTest, EachMenuStartsItsModesGameAndTheMusicToggleStoresTheModesKey) {
    const std::vector<std::pair<const char*, const char*>> menus = {
        {"RorozaRarudMenu", "RorozaRarudGame"},
        {"ZuvuzAvivarMenu", "ZuvuzAvivarGame"},
        {"RarezuvizEdevezozMenu", "RarezuvizEdevezozGame"},
    };
    // The order matters: the loop ends in the game of the last menu, and the pause and music
    // checks below run in that scene.
    for (const auto& [menu, game] : menus) {
        Enter(menu);
        EXPECT_EQ(ObstaclesInPlay(), 0) << menu;
        ASSERT_TRUE(Ui().Click("UICanvas/BtnStart")) << menu;
        RunFrames(2);
        EXPECT_EQ(Active(), game);
    }
    // Names outside the table fall to the last mode.
    EXPECT_EQ(Game::ModeOf("Anything").Menu, "RarezuvizEdevezozMenu");
    // A name that holds two mode words goes to the first mode.
    EXPECT_EQ(Game::ModeOf("RorozaRarudZuvuzAvivar").Game, "RorozaRarudGame");

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/MusicToggle"));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt("RarezuvizEdevezozMusic", -1), 0);
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
}

}  // namespace
}  // namespace Lumora::Testing
