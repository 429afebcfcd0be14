/*
 * Checks what differs between the runner's modes: scene names, music keys, player paint, cameras,
 * and where restart and menu lead. A table drives one test through six game scenes, while two more
 * cover the split-screen scene's own reload and the menus. The tests pass choices in through Prefs
 * before a scene is entered, since a scene picks them up as it starts, and read the outcome from
 * the controller's static fields and the active scene.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMode.h"
#include "Tests/HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Tamberly::TamberlyGameController;
using Tamberly::TamberlyMode;

// Scene is the one entered; Menu and Game are where the two buttons lead. Scene and Game differ in
// the split-screen rows: a restart from TamberlyGameVR goes to TamberlyGame.
struct GameCase {
    const char* Scene;
    const char* Menu;
    const char* Game;
    const char* MusicKey;
    bool PaintsPlayer;
    bool SplitScreen;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene name in failures instead
// of the struct's raw bytes.
void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.Scene;
}

const GameCase kGames[] = {
    {"TamberlyGame", "TamberlyMenu", "TamberlyGame", "TamberlyMusic", false, false},
    {"DiviriZozazedGame", "DiviriZozazedMenu", "DiviriZozazedGame", "DiviriZozazedMusic", false, false},
    {"VorovaRedurGame", "VorovaRedurMenu", "VorovaRedurGame", "VorovaRedurMusic", true, false},
    {"TamberlyGameVR", "TamberlyMenu", "TamberlyGame", "TamberlyMusic", false, true},
    {"DiviriZozazedGameVR", "DiviriZozazedMenu", "DiviriZozazedGame", "DiviriZozazedMusic", false, true},
    {"VorovaRedurGameVR", "VorovaRedurMenu", "VorovaRedurGame", "VorovaRedurMusic", false, true},
};

class DiviriZozazedGameTest : public DiviriZozazedTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(DiviriZozazedGameTest, EachGameSceneHasItsKeysPaintEyesAndWayOut) {
    const GameCase& c = GetParam();
    EXPECT_EQ(TamberlyMode::Of(c.Scene).Menu, c.Menu);
    EXPECT_EQ(TamberlyMode::Of(c.Scene).MusicKey, c.MusicKey);
    // Stored before the scene is entered, so a toggle that is off and a volume of 0 prove that
    // this mode's own key was read at the start.
    Engine::Prefs::SetInt(c.MusicKey, 0);
    Enter(c.Scene);
    EXPECT_FALSE(Game().ToggleMusic->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);

    // The player's colour as given, above 1, one of two; nothing else is painted.
    const auto* ball = Ball().GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(ball->HasInstancedMaterial(), c.PaintsPlayer);
    if (c.PaintsPlayer) {
        const Engine::Color colour = ball->SharedMaterial()->Color();
        EXPECT_TRUE(colour == (Engine::Color{255.0f, 0.0f, 0.0f, 1.0f}) ||
                    colour == (Engine::Color{0.0f, 191.0f, 0.0f, 1.0f}));
    }
    for (const Engine::GameObject* go : Mazes()) {
        for (const auto* part : go->GetComponentsInChildren<Engine::MeshRenderer>()) {
            EXPECT_FALSE(part->HasInstancedMaterial());
        }
    }

    // A split-screen scene draws through one camera per eye, each on its half; the full-screen one draws nothing.
    int eyes = 0;
    for (const Engine::Camera* camera : Engine::Camera::AllCameras()) {
        // A camera with an empty culling mask draws no layer, so it does not count as an eye. That
        // leaves two in a split-screen scene and one in a plain one.
        if (camera->CullingMask() == 0) continue;
        ++eyes;
        if (c.SplitScreen) {
            EXPECT_FLOAT_EQ(camera->ViewportRect().width, 0.5f);
        }
    }
    EXPECT_EQ(eyes, c.SplitScreen ? 2 : 1);
    // Split-screen scenes have no menu button on their game-over box, but the controller's handler
    // is called directly below and still has to lead to the mode's menu.
    EXPECT_EQ(Ui().Find("UICanvas/GameOver/Box/BtnMenu") != nullptr, !c.SplitScreen);

    Game().ClickOnRestartButton();
    RunFrames(2);
    EXPECT_EQ(Active(), c.Game) << "restart goes to the mode's game scene";
    Game().ClickOnMenuButton();
    RunFrames(2);
    EXPECT_EQ(Active(), c.Menu);
}

// Scene names become test names, so they must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, DiviriZozazedGameTest, ::testing::ValuesIn(kGames),
                         [](const auto& p) { return std::string(p.param.Scene); });

TEST_F(DiviriZozazedTest, ASplitScreenSceneDrawsItsGameKindAndReloadsItself4SecondsAfterTheEnd) {
    // Escape is stored, so a scene that read the store could never show survival. With even odds,
    // twelve starts miss one of the two kinds in only 2 of 4096 cases.
    Engine::Prefs::SetInt(TamberlyGameController::kGameModeKey, TamberlyGameController::kEscape);
    bool survival = false, escape = false;
    for (int i = 0; i < 12; ++i) {
        Enter("DiviriZozazedGameVR");
        (TamberlyGameController::gameMode == TamberlyGameController::kSurvival ? survival : escape) = true;
    }
    EXPECT_TRUE(survival && escape) << "drawn at each start, not read from the store";

    // The reload ends in a scene of the same name, so only the death of the old controller shows
    // that it happened.
    const Engine::Handle<TamberlyGameController> first(&Game());
    TamberlyGameController::gameOver = true;
    Step();
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    // The two waits bracket the 4 s: the old controller lives at 3.9 s and is gone after 4.1 s and
    // two frames.
    RunFor(3.9);
    EXPECT_TRUE(first.Alive());
    RunFor(0.2);
    RunFrames(2);
    EXPECT_FALSE(first.Alive());
    EXPECT_EQ(Active(), "DiviriZozazedGameVR");
    EXPECT_FALSE(TamberlyGameController::gameOver);
}

TEST_F(DiviriZozazedTest, AMenuTakesOnlyItsFirstTapAndItsChoiceHoldsForEveryMode) {
    Enter("VorovaRedurMenu");
    const size_t taps = Heard("menuTap");
    ASSERT_TRUE(Ui().Click("UICanvas/BtnSurvival"));
    // This click lands too, but it must neither sound nor overwrite the stored survival with
    // escape.
    ASSERT_TRUE(Ui().Click("UICanvas/BtnEscape"));
    EXPECT_EQ(Heard("menuTap"), taps + 1);
    EXPECT_EQ(Engine::Prefs::GetInt(TamberlyGameController::kGameModeKey, -1), TamberlyGameController::kSurvival);
    // The tap only starts a delay: the menu is still active right after it and has given way half
    // a second and two frames later.
    EXPECT_EQ(Active(), "VorovaRedurMenu");
    RunFor(0.5);
    RunFrames(2);
    EXPECT_EQ(Active(), "VorovaRedurGame");
    EXPECT_EQ(TamberlyGameController::gameMode, TamberlyGameController::kSurvival);

    Enter("TamberlyGame");
    EXPECT_EQ(TamberlyGameController::gameMode, TamberlyGameController::kSurvival) << "one key for all modes";
    // A menu entered anew accepts a first tap again.
    Enter("TamberlyMenu");
    ASSERT_TRUE(Ui().Click("UICanvas/BtnEscape"));
    RunFor(0.6);
    EXPECT_EQ(Active(), "TamberlyGame");
    EXPECT_EQ(TamberlyGameController::gameMode, TamberlyGameController::kEscape);
}

}  // namespace
}  // namespace Lumora::Testing
