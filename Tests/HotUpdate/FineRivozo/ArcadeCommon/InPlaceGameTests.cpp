/*
 * Drives a small probe game through the shared in-place game code: colour modes, panels, pause,
 * restart, home, best score and music. A test enters a scene whose name picks the mode, then calls
 * the click handlers or taps the real buttons, which move the flow between its states. The flow
 * decides which panels show and whether the movers are frozen. The running manager is reached
 * through a static instance that outlives a scene change, so the helpers ask for it again on each
 * call.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeGameTest.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeTestPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;

ProbeInPlaceGame& Game() {
    // Looked up on every call, so after a reload a test gets the new manager and not the destroyed
    // one.
    ProbeInPlaceGame* game = ProbeInPlaceGame::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

// Every colour the figure's parts show: sprites and texts by tint, meshes by their own material (white while they
// still draw with the shared one).
std::vector<Color> FigureColours() {
    std::vector<Color> colours;
    Engine::GameObject* figure = Game().Figure.Get();
    // The true argument takes in inactive children, so parts hidden at the start are counted and
    // checked as well.
    for (auto* s : figure->GetComponentsInChildren<Engine::SpriteRenderer>(true)) colours.push_back(s->Color());
    for (auto* t : figure->GetComponentsInChildren<Engine::Text>(true)) colours.push_back(t->Color());
    for (auto* m : figure->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        colours.push_back(m->HasInstancedMaterial() ? m->SharedMaterial()->Color() : Color::white);
    }
    return colours;
}

std::vector<Vector2> Velocities() {
    std::vector<Vector2> v;
    // The order is that of Movers(), so results can be compared index by index with the start
    // velocities.
    for (auto* body : Game().Movers()) v.push_back(body->Velocity());
    return v;
}

std::vector<Vector2> Positions() {
    std::vector<Vector2> p;
    for (auto* body : Game().Movers()) p.push_back(body->Position());
    return p;
}

class InPlaceGameTest : public ArcadeGameTest {};

TEST_F(InPlaceGameTest, EachModeNamePaintsOnlyRedAndItsSecondColourAndThePlainModeNothing) {
    struct Case {
        const char* scene;
        ArcadeMode mode;
    };
    // The second name contains both BallEvasion and OceanAdventure and is still plain, so the
    // plain match wins over the blue one. A name that matches nothing falls back to green.
    const Case cases[] = {
        {"BallEvasion", ArcadeMode::Plain()},
        {"BallEvasionOceanAdventure", ArcadeMode::Plain()},
        {"TouchZoo", ArcadeMode::WithSecond(ArcadeColors::Green)},
        {"OceanAdventure", ArcadeMode::WithSecond(ArcadeColors::Blue)},
        {"NoSuchMode", ArcadeMode::WithSecond(ArcadeColors::Green)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        EXPECT_EQ(Game().Mode(), c.mode);
        const std::vector<Color> colours = FigureColours();
        // The fixed count catches a part that is lost or not collected, which the loop over the
        // colours would pass over in silence.
        ASSERT_EQ(colours.size(), 19u);
        int red = 0, second = 0;
        for (const Color& colour : colours) {
            if (c.mode.IsPlain()) {
                EXPECT_EQ(colour, Color::white);
                continue;
            }
            ASSERT_TRUE(colour == ArcadeColors::Red || colour == c.mode.Second) << colour;
            (colour == ArcadeColors::Red ? red : second)++;
        }
        // Only the presence of both colours is required, not how many parts get each.
        if (c.mode.Coloured) {
            EXPECT_GT(red, 0);
            EXPECT_GT(second, 0);
        }
    }
}

TEST_F(InPlaceGameTest, EnteringAStateShowsExactlyItsPanels) {
    Enter("TouchZoo");
    std::vector<ProbeState> heard;
    // Added after the scene is up, so the list holds just the four changes made below and not the
    // entry into the first state.
    Game().Flow().Changed.Add([&](ProbeState s) { heard.push_back(s); });
    struct Case {
        ProbeState state;
        bool start, game, pause, over;
    };
    // Pause keeps the game panel showing beneath its own, while the other states show a single
    // panel.
    const Case cases[] = {
        {ProbeState::Playing, false, true, false, false},
        {ProbeState::Pause, false, true, true, false},
        {ProbeState::Over, false, false, false, true},
        {ProbeState::Menu, true, false, false, false},
    };
    for (const Case& c : cases) {
        Game().Flow().Enter(c.state);
        EXPECT_EQ(Game().Flow().State(), c.state);
        EXPECT_EQ(Game().StartPanel->ActiveSelf(), c.start);
        EXPECT_EQ(Game().GamePanel->ActiveSelf(), c.game);
        EXPECT_EQ(Game().PausePanel->ActiveSelf(), c.pause);
        EXPECT_EQ(Game().OverPanel->ActiveSelf(), c.over);
    }
    EXPECT_EQ(heard,
              (std::vector<ProbeState>{ProbeState::Playing, ProbeState::Pause, ProbeState::Over, ProbeState::Menu}));
}

TEST_F(InPlaceGameTest, PauseFreezesPhysicsMoversAndResumeGivesTheirVelocitiesBack) {
    Enter("OceanAdventure");
    Game().OnClickStart();
    RunFrames(10);
    const std::vector<Vector2> before = Velocities();
    // Ten frames of play leave the velocities at their start values, so any difference after the
    // resume comes from the pause.
    EXPECT_EQ(before, ProbeInPlaceGame::StartVelocities());
    const int scoreBefore = Game().Score;

    Game().OnClickSetting();
    EXPECT_TRUE(Game().Flow().IsPaused());
    // All three movers are stopped by setting their velocity to zero, which is why the real values
    // must be kept elsewhere until the resume.
    EXPECT_EQ(Velocities(), std::vector<Vector2>(3, Vector2::zero));
    const std::vector<Vector2> frozenAt = Positions();
    RunFrames(25);
    EXPECT_EQ(Positions(), frozenAt);
    EXPECT_EQ(Game().Score, scoreBefore) << "per-frame work stands still outside play";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "pause never touches the time scale";

    // A second press while paused must not store the zero velocities over the real ones.
    Game().OnClickSetting();
    Game().OnClickContinue();
    EXPECT_TRUE(Game().Flow().IsPlaying());
    EXPECT_EQ(Velocities(), before);
    RunFrames(5);
    // Equal velocities alone would not prove that the bodies move again, so the positions and the
    // score are checked after a few more frames.
    EXPECT_NE(Positions(), frozenAt);
    EXPECT_GT(Game().Score, scoreBefore);
}

TEST_F(InPlaceGameTest, AMoverDestroyedWhilePausedIsSkippedAtResume) {
    Enter("TouchZoo");
    Game().OnClickStart();
    Step();
    Game().OnClickSetting();
    // Destroyed after the pause, so the freezer has already stored a velocity for this body. The
    // step lets the deferred destruction happen before the resume.
    Engine::Destroy(Game().Movers()[1]->GetGameObject());
    Step();
    Game().OnClickContinue();
    const std::vector<Vector2> start = ProbeInPlaceGame::StartVelocities();
    // The outer two get their own velocities back. Were the stored values matched by position in
    // the list, the third body would be given the second's.
    EXPECT_EQ(Velocities(), (std::vector<Vector2>{start[0], start[2]}));
}

TEST_F(InPlaceGameTest, TheSettingButtonPausesWithoutCountingAsAGameTap) {
    Enter("TouchZoo");
    Game().OnClickStart();
    // A press through the UI, unlike a direct OnClickSetting() call, also passes the game's own
    // tap check, which must leave out presses on a button.
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/SettingButton"));
    EXPECT_TRUE(Game().Flow().IsPaused());
    EXPECT_EQ(Game().Taps, 0);

    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/ContinueButton"));
    EXPECT_TRUE(Game().Flow().IsPlaying());
    EXPECT_EQ(Game().Taps, 0);

    // A UI element without a button, and bare screen, are game taps.
    Ui().Tap(Ui().ScreenCenterOf("UICanvas/GamePanel/Field"));
    Ui().Tap({1200, 40});
    EXPECT_EQ(Game().Taps, 2);
}

TEST_F(InPlaceGameTest, RestartInPlaceClearsTheRunWithoutAReloadAndForgetsPausedVelocities) {
    Enter("TouchZoo");
    // The handle can be asked whether its object is still alive after that object is gone, which a
    // plain pointer cannot.
    const Engine::Handle<ProbeInPlaceGame> before = ProbeInPlaceGame::Instance.Stored();
    Game().OnClickStart();
    RunFrames(20);
    Game().OnClickSetting();
    // Starting the game already cleared once, so the restart below brings the count to 2.
    ASSERT_EQ(Game().RunsCleared, 1);

    Game().OnClickRestart();  // from the pause panel
    EXPECT_TRUE(before.Alive()) << "no reload";
    EXPECT_EQ(ProbeInPlaceGame::Instance.Stored(), before);
    EXPECT_TRUE(Game().Flow().IsPlaying());
    EXPECT_EQ(Game().RunsCleared, 2);
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{0, 0}, {3, 0}, {6, 0}}));
    EXPECT_EQ(Velocities(), ProbeInPlaceGame::StartVelocities());
    // Restart gives the movers fresh start velocities, so the ones stored at the pause have to be
    // dropped or a later resume would write them back.
    EXPECT_EQ(Game().Flow().Freezer().Count(), 0u);

    // A resume now has nothing of the old run to give back.
    Game().Movers()[0]->SetVelocity({9, 9});
    Game().OnClickContinue();
    EXPECT_EQ(Game().Movers()[0]->Velocity(), (Vector2{9, 9}));
}

TEST_F(InPlaceGameTest, HomeReloadsTheSceneOntoItsStartPanel) {
    Enter("TouchZoo");
    const Engine::Handle<ProbeInPlaceGame> old = ProbeInPlaceGame::Instance.Stored();
    Game().OnClickStart();
    Game().OnClickToHome();
    // The reload is complete only after a step. Until then the old manager could still be found.
    Step();
    EXPECT_FALSE(old.Alive());
    EXPECT_NE(ProbeInPlaceGame::Instance.Get(), nullptr);
    EXPECT_EQ(Game().Flow().State(), ProbeState::Menu);
    EXPECT_TRUE(Game().StartPanel->ActiveSelf());
    EXPECT_FALSE(Game().GamePanel->ActiveSelf());
    EXPECT_EQ(Rt().ActiveSceneName(), "TouchZoo");
}

TEST_F(InPlaceGameTest, LazyFindInstanceFindsTheLiveManagerWhenNothingLiveIsStored) {
    Enter("BallEvasion");
    ProbeInPlaceGame* live = Engine::FindObjectOfType<ProbeInPlaceGame>();
    // Empties the stored handle while the manager lives on in the scene, which forces the next
    // Get() to search for it.
    ProbeInPlaceGame::Instance.Reset();
    EXPECT_EQ(ProbeInPlaceGame::Instance.Get(), live);
    EXPECT_EQ(ProbeInPlaceGame::Instance.Stored().Get(), live) << "the find is stored";

    Engine::SceneRegistry::Register("NoManager", "Scenes/Tests/NoManager.scene", [](Engine::Scene&) {});
    ASSERT_TRUE(Rt().LoadSceneNow("NoManager"));
    // The handle is still set but its object died with the old scene. Get() must test for life,
    // not just for a set handle, and its new search finds nothing here.
    EXPECT_TRUE(ProbeInPlaceGame::Instance.Stored().IsSet());
    EXPECT_EQ(ProbeInPlaceGame::Instance.Get(), nullptr) << "a manager destroyed with its scene counts as empty";
    EXPECT_FALSE(ProbeInPlaceGame::Instance);
}

TEST_F(InPlaceGameTest, GameOverKeepsTheBestUnderTheSceneNamePlusHighScore) {
    struct Run {
        int score;
        const char* scoreText;
        const char* bestText;
        int stored;
    };
    // The order matters, as each run meets the best left by the one before: 12 leaves 40 in place,
    // an equal 40 changes nothing and 41 replaces it.
    const Run runs[] = {
        {40, "40", "历史最佳: 40", 40},
        {12, "12", "历史最佳: 40", 40},
        {40, "40", "历史最佳: 40", 40},
        {41, "41", "历史最佳: 41", 41},
    };
    Enter("TouchZoo");
    for (const Run& run : runs) {
        // Leaves the over panel of the run before and clears the score, so each run ends from
        // play.
        Game().OnClickRestart();
        Game().Score = run.score;
        Game().GameOver();
        EXPECT_TRUE(Game().OverPanel->ActiveSelf());
        EXPECT_EQ(Game().OverScoreText->GetText(), run.scoreText);
        EXPECT_EQ(Game().OverBestText->GetText(), run.bestText);
        EXPECT_EQ(Engine::Prefs::GetInt("TouchZooHighScore", -1), run.stored);
    }
    // The key carries the scene's name, so the 41 stored for TouchZoo does not appear as the best
    // here.
    Enter("OceanAdventure");
    Game().GameOver();
    EXPECT_EQ(Game().OverBestText->GetText(), "历史最佳: 0");
    EXPECT_FALSE(Engine::Prefs::HasKey("OceanAdventureHighScore")) << "a score of 0 equals the missing best";
}

TEST_F(InPlaceGameTest, AMusicToggleThatIsNotRememberedOnlySetsTheVolume) {
    Enter("TouchZoo");
    Game().OnClickStart();
    Game().OnClickSetting();
    // The toggle starts on, so one click turns it off and the volume goes to 0.
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/MusicToggle"));
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey("TouchZooAudio"));

    // After a reload of its own scene the volume stays off while the toggle shows its scene default.
    Game().OnClickToHome();
    Step();
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    auto* toggle = Ui().Find("UICanvas/PausePanel/MusicToggle")->GetComponent<Engine::Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // Called directly with the toggle still on, since a click would turn it off first. The volume
    // follows the toggle's state and returns to 1.
    Game().OnClickMusicToggle(toggle);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
}  // namespace Lumora::Testing
