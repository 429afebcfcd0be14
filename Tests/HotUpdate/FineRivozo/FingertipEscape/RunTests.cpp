// A run as a child plays it: the start panel, keys, a collision, the game-over panel with the stored best, and the
// two ways on from there (restart in place, home to the start panel without a reload).
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using State = FingertipEscapeGameState;

class FingertipEscapeRunTest : public FingertipEscapeTest {
protected:
    void ExpectPanels(bool start, bool game, bool settings, bool over) {
        EXPECT_EQ(IsShown("UICanvas/StartUI"), start);
        EXPECT_EQ(IsShown("UICanvas/GameUI"), game);
        EXPECT_EQ(IsShown("UICanvas/SetPanel"), settings);
        EXPECT_EQ(IsShown("UICanvas/EndUI"), over);
    }
    // Every enemy, key and bar of the run, in play or pooled.
    std::vector<Engine::Handle<Engine::GameObject>> RunObjects() {
        std::vector<Engine::Handle<Engine::GameObject>> all;
        for (const auto* list :
             {&Game().EnemyExistsList(), &Game().EnemyPoolList(), &Game().KeyExistsList(), &Game().KeyPoolList()}) {
            all.insert(all.end(), list->begin(), list->end());
        }
        for (const auto* pairs : {&Game().ObstacleExistsList(), &Game().ObstaclePoolList()}) {
            for (const auto& pair : *pairs) {
                all.emplace_back(pair.First->GetGameObject());
                all.emplace_back(pair.Second->GetGameObject());
            }
        }
        return all;
    }
    // The objects of the old run are gone and the score is back to 0. The spawn timers run on across a restart, so
    // a new object may already be fading in by the time the tap is over.
    void ExpectRunCleared(const std::vector<Engine::Handle<Engine::GameObject>>& old) {
        EXPECT_EQ(Game().Score(), 0);
        EXPECT_EQ(TextOf("UICanvas/GameUI/GameScoreText"), "0");
        for (const auto& h : old) EXPECT_FALSE(h.Alive());
        EXPECT_TRUE(Game().EnemyPoolList().empty());
        EXPECT_TRUE(Game().KeyPoolList().empty());
        EXPECT_TRUE(Game().ObstaclePoolList().empty());
        for (FingertipEscapeCharactor* m : EnemiesInPlay()) EXPECT_TRUE(m->IsFading());
        for (FingertipEscapeCharactor* m : KeysInPlay()) EXPECT_TRUE(m->IsFading());
        // Back at the centre; the releasing tap may already have pulled it one step towards the button.
        EXPECT_LE(PositionOf(Game().Player()).Magnitude(), Game().Speed * 0.02f + 1e-4f);
    }
    // Runs into an enemy, keeping what the run held in its last frame.
    std::vector<Engine::Handle<Engine::GameObject>> PlayUntilCaught() {
        std::vector<Engine::Handle<Engine::GameObject>> last;
        EXPECT_TRUE(RunUntil([&] { return Game().CurrentState() == State::GameOver; }, 60.0,
                             [&] {
                                 last = RunObjects();
                                 SteerToNearestEnemy();
                             }));
        return last;
    }
};

TEST_F(FingertipEscapeRunTest, FromTheStartPanelThroughAKeyToGameOverWithTheBestStored) {
    Enter("FingertipEscape");
    EXPECT_EQ(Game().CurrentState(), State::Menu);
    ExpectPanels(true, false, false, false);
    EXPECT_TRUE(Game().Player()->ActiveSelf());

    StartPlaying();
    ExpectPanels(false, true, false, false);
    EXPECT_EQ(Heard("Click"), 1u);

    ASSERT_TRUE(CollectAKey());
    EXPECT_EQ(TextOf("UICanvas/GameUI/GameScoreText"), "1");
    EXPECT_EQ(Heard("KeyGet"), 1u);
    // The key is pooled and bursts (keys that a bar swept away meanwhile do the same).
    EXPECT_GE(Game().KeyPoolList().size(), 1u);
    EXPECT_GE(Game().EffectParent()->GetTransform()->ChildCount(), 1);

    int lastScore = 0;
    ASSERT_TRUE(RunUntil([&] { return Game().CurrentState() == State::GameOver; }, 60.0,
                         [&] {
                             lastScore = Game().Score();
                             SteerToNearestEnemy();
                         }));
    EXPECT_GE(lastScore, 1);
    ExpectPanels(false, true, false, true);
    EXPECT_GE(Heard("Hit"), 1u);
    EXPECT_FALSE(Game().Player()->ActiveSelf());
    const std::string score = std::to_string(lastScore);
    EXPECT_EQ(TextOf("UICanvas/EndUI/OverUIScoreText"), score);
    EXPECT_EQ(TextOf("UICanvas/EndUI/OverUIHighScoreText"), "历史最佳：" + score);
    EXPECT_EQ(Engine::Prefs::GetInt("FingertipEscapeHighScore", -1), lastScore);
    // The run was cleared on the way in.
    EXPECT_TRUE(Game().EnemyExistsList().empty());
    EXPECT_TRUE(Game().ObstacleExistsList().empty());
    EXPECT_EQ(Game().Score(), 0);
}

// The best is kept per scene name, only a greater score replaces it, and a value stored in another type reads as
// no best at all.
TEST_F(FingertipEscapeRunTest, OnlyAGreaterScoreReplacesTheStoredBestOfItsOwnScene) {
    struct Case {
        const char* scene;
        std::optional<int> storedInt;
        const char* storedText;
        int expectBest;
    };
    const Case cases[] = {
        {"FingertipEscape", std::nullopt, nullptr, 1},
        {"FingertipEscape", 1, nullptr, 1},
        {"EscapeFire", 7, nullptr, 7},
        {"BreakEncirclement", -3, nullptr, 1},
        {"FingertipEscape", std::nullopt, "twelve", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " stored " + (c.storedInt ? std::to_string(*c.storedInt) : "-") + " " +
                     (c.storedText ? c.storedText : ""));
        const std::string key = std::string(c.scene) + "HighScore";
        Engine::Prefs::DeleteAll();
        if (c.storedInt) Engine::Prefs::SetInt(key, *c.storedInt);
        if (c.storedText) Engine::Prefs::SetString(key, c.storedText);
        Enter(c.scene);
        StartPlaying();
        ASSERT_TRUE(CollectAKey());
        // One point only: from now on the figure only looks for enemies.
        Game().AddScore = 0;
        ASSERT_TRUE(RunIntoAnEnemy());
        EXPECT_EQ(TextOf("UICanvas/EndUI/OverUIScoreText"), "1");
        EXPECT_EQ(TextOf("UICanvas/EndUI/OverUIHighScoreText"), "历史最佳：" + std::to_string(c.expectBest));
        EXPECT_EQ(Engine::Prefs::GetInt(key, -100), c.expectBest);
    }
}

TEST_F(FingertipEscapeRunTest, RestartClearsTheRunInPlaceAndHomeGoesBackToTheStartPanelWithoutAReload) {
    Enter("FingertipEscape");
    const uint64_t sceneId = Rt().ActiveScene()->Id();
    FingertipEscapeGameManager* manager = &Game();
    StartPlaying();
    auto old = PlayUntilCaught();
    ASSERT_FALSE(old.empty());

    PointAt(Engine::Vector3::zero);
    Tap("UICanvas/EndUI/BtnRestart");
    EXPECT_EQ(Game().CurrentState(), State::Playing);
    ExpectPanels(false, true, false, false);
    EXPECT_TRUE(Game().Player()->ActiveSelf());
    ExpectRunCleared(old);

    // Play on a little, then home from the settings panel: the run is cleared as well and the figure waits at the
    // centre of the start panel.
    MakePlayerUntouchable();
    PointAt({2.0f, 3.0f, 0.0f});
    RunFor(9.0);
    old = RunObjects();
    ASSERT_FALSE(Game().ObstacleExistsList().empty());
    PointAt(Engine::Vector3::zero);
    Tap("UICanvas/GameUI/BtnSeting");
    EXPECT_EQ(Game().CurrentState(), State::Seting);
    ExpectPanels(false, true, true, false);
    Tap("UICanvas/SetPanel/BtnHome");
    EXPECT_EQ(Game().CurrentState(), State::Menu);
    ExpectPanels(true, false, false, false);
    ExpectRunCleared(old);
    EXPECT_TRUE(Game().EnemyExistsList().empty());
    EXPECT_TRUE(Game().KeyExistsList().empty());
    EXPECT_TRUE(Game().ObstacleExistsList().empty());
    EXPECT_TRUE(Game().Player()->ActiveSelf());
    // Nothing comes while the start panel shows.
    RunFor(20.0);
    EXPECT_TRUE(Game().EnemyExistsList().empty());
    EXPECT_TRUE(Game().ObstacleExistsList().empty());

    // Home from the game-over panel too.
    MakePlayerUntouchable(false);
    StartPlaying();
    old = PlayUntilCaught();
    PointAt(Engine::Vector3::zero);
    Tap("UICanvas/EndUI/BtnHome");
    EXPECT_EQ(Game().CurrentState(), State::Menu);
    ExpectPanels(true, false, false, false);
    ExpectRunCleared(old);

    EXPECT_EQ(Rt().ActiveScene()->Id(), sceneId);
    EXPECT_EQ(&Game(), manager);
    EXPECT_EQ(Heard("Click"), 6u);
}

TEST_F(FingertipEscapeRunTest, TheMusicToggleSetsTheVolumeWithoutStoringIt) {
    Enter("FingertipEscape");
    StartPlaying();
    Tap("UICanvas/GameUI/BtnSeting");
    Tap("UICanvas/SetPanel/ToggleAudio");
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    Tap("UICanvas/SetPanel/ToggleAudio");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey("FingertipEscapeAudio"));
}

}  // namespace
}  // namespace Lumora::Testing
