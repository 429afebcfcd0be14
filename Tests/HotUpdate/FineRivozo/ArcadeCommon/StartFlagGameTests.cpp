/*
 * Plays the start-flag game through whole scene loads and checks what survives them. The manager
 * is replaced on each load, while the static flag and the stored preferences carry over, so the
 * tests enter or reload a scene, let its start step run and then look at the new instance. They
 * cover restart and home, the first-wins rule, catcher colours, the music setting and the best
 * score.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeGameTest.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeTestPrinters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Color;

// Looks the instance up on each call, because a reload replaces the manager and a reference kept
// from before would dangle.
ProbeStartFlagGame& Game() {
    ProbeStartFlagGame* game = ProbeStartFlagGame::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

class StartFlagGameTest : public ArcadeGameTest {
protected:
    void ExpectOnStartPanel() {
        EXPECT_EQ(Game().Flow().State(), ProbeFlagState::Start);
        EXPECT_TRUE(Game().MainPanel->ActiveSelf());
        EXPECT_FALSE(Game().GamePanel->ActiveSelf());
    }
    void ExpectInPlay() {
        EXPECT_TRUE(Game().Flow().IsPlaying());
        EXPECT_FALSE(Game().MainPanel->ActiveSelf());
        EXPECT_TRUE(Game().GamePanel->ActiveSelf());
    }
};

TEST_F(StartFlagGameTest, RestartReloadsStraightIntoPlayAndHomeOntoTheStartPanel) {
    Enter("FoodShopping");
    ExpectOnStartPanel();

    // A handle to the old manager shows that it was really destroyed, so the play state checked
    // below belongs to a new one.
    const Engine::Handle<ProbeStartFlagGame> first = ProbeStartFlagGame::Instance;
    Game().ButtonHome(true);
    RunFrames(2);  // the reload at the end of the frame, then the new scene's start step
    EXPECT_FALSE(first.Alive());
    ExpectInPlay();
    EXPECT_TRUE(ProbeStartFlagGame::isStart.IsSet()) << "the flag survives the reload";

    // Restarting again keeps going straight into play.
    Game().ButtonHome(true);
    RunFrames(2);
    ExpectInPlay();

    Game().ButtonHome(false);
    RunFrames(2);
    ExpectOnStartPanel();
    EXPECT_FALSE(ProbeStartFlagGame::isStart.IsSet());
}

TEST_F(StartFlagGameTest, TakeClearsTheFlagAndTheStaticResetPutsItBack) {
    EXPECT_FALSE(ProbeStartFlagGame::isStart.IsSet());
    ProbeStartFlagGame::isStart.Set(true);
    // Take returns the value and clears it in one step, so the second Take gives false.
    EXPECT_TRUE(ProbeStartFlagGame::isStart.Take());
    EXPECT_FALSE(ProbeStartFlagGame::isStart.IsSet());
    EXPECT_FALSE(ProbeStartFlagGame::isStart.Take());

    ProbeStartFlagGame::isStart.Set(true);
    Engine::StaticReset::RunAll();
    EXPECT_FALSE(ProbeStartFlagGame::isStart.IsSet()) << "each test starts from the process start value";
}

TEST_F(StartFlagGameTest, FirstWinsKeepsTheLiveManagerAndANewSceneReplacesIt) {
    Enter("FoodShoppingTwin");
    const Engine::Handle<ProbeStartFlagGame> kept = ProbeStartFlagGame::Instance;
    ASSERT_TRUE(kept.Alive());
    EXPECT_EQ(kept->Name(), "GameManager");
    EXPECT_EQ(kept->CreatedSteps, 1);
    EXPECT_EQ(Ui().Find("LateManager"), nullptr) << "the newcomer destroyed its own object";
    EXPECT_TRUE(kept->MainPanel->ActiveSelf());

    // A stored instance destroyed with its scene counts as empty.
    Enter("FoodShopping");
    EXPECT_FALSE(kept.Alive());
    EXPECT_TRUE(ProbeStartFlagGame::Instance.Alive());
    EXPECT_EQ(Game().CreatedSteps, 1);
    EXPECT_EQ(Game().GetGameObject(), Ui().Find("GameManager"));
}

TEST_F(StartFlagGameTest, ColouredModesPaintTheCatcherWithThePairDrawAndThePlainModeLeavesIt) {
    struct Case {
        const char* scene;
        Color second;
        bool coloured;
    };
    const Case cases[] = {
        {"FoodShopping", Color::white, false},
        {"MagicalAdventurer", ArcadeColors::Blue, true},
        {"RescueOperation", ArcadeColors::Green, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::set<std::string> seen;
        // Were the two colours equally likely, sixteen loads would all show the same one about
        // once in 32768 runs (2 / 2^16).
        for (int load = 0; load < 16; ++load) {
            Enter(c.scene);
            const Color colour = Game().Catcher->Color();
            if (!c.coloured) {
                EXPECT_EQ(colour, Color::white);
                continue;
            }
            // Stops on a third colour, so that the "second" entry below can only mean this scene's
            // own colour.
            ASSERT_TRUE(colour == ArcadeColors::Red || colour == c.second) << colour;
            seen.insert(colour == ArcadeColors::Red ? "red" : "second");
        }
        if (c.coloured) {
            EXPECT_EQ(seen.size(), 2u) << "both colours come up over the loads";
        }
    }
}

TEST_F(StartFlagGameTest, TheMusicSettingIsStoredAndAppliedWhenTheSceneStarts) {
    Enter("RescueOperation");
    EXPECT_TRUE(Game().ToggleMusic->IsOn()) << "a key never written counts as on";
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    // The toggle sits on the game panel, which is hidden on the start panel, so play has to begin
    // before it can be clicked.
    Game().ButtonStartGame();

    ASSERT_TRUE(Ui().Click("GameManagerCanvas/GamePanel/MusicToggle"));
    EXPECT_FALSE(Game().ToggleMusic->IsOn());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", -1), 0);

    // Coming back from a course card sets the volume to 1; the stored 0 turns it off again.
    Engine::AudioListener::SetVolume(1.0f);
    Enter("RescueOperation");
    EXPECT_FALSE(Game().ToggleMusic->IsOn());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", -1), 0) << "applying the setting stores nothing";
    Game().ButtonStartGame();

    ASSERT_TRUE(Ui().Click("GameManagerCanvas/GamePanel/MusicToggle"));
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", -1), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("MagicalAdventurerAudio")) << "each scene name keeps its own setting";
}

TEST_F(StartFlagGameTest, TheHistoryBestShowsOnTheOverPanel) {
    Enter("MagicalAdventurer");
    struct Run {
        int score;
        const char* best;
    };
    // The runs follow each other in one scene: 30 sets the best, an equal 30 and a lower 5 leave
    // it, and 31 raises it.
    for (const Run& run :
         {Run{30, "历史最佳：30"}, Run{30, "历史最佳：30"}, Run{5, "历史最佳：30"}, Run{31, "历史最佳：31"}}) {
        Game().GameOver(run.score);
        EXPECT_EQ(Game().OverScoreText->GetText(), std::to_string(run.score));
        EXPECT_EQ(Game().OverBestText->GetText(), run.best);
        EXPECT_TRUE(Game().OverPanel->ActiveSelf());
    }
    // The best is also stored under the scene name plus "History", not just shown.
    EXPECT_EQ(Engine::Prefs::GetInt("MagicalAdventurerHistory", -1), 31);
}

}  // namespace
}  // namespace Lumora::Testing
