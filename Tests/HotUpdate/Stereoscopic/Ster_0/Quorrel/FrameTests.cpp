/*
 * Drives the loaded game scene through simulated frames and checks what the player sees, hears and
 * keeps: state changes, panels, the best score, sounds, sky colours, the timed gift and the coin
 * total. A test enters the scene, acts through the UI or a manager, lets a set stretch of time
 * pass, then reads panels, preferences and sound records. Preferences that the scene should find
 * at its start are written before it is entered. Sound counts are compared with a reading taken
 * beforehand, and timing checks sit on both sides of the moment a change is due.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DailyRewardController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_RewardUIController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

using GS = Quorrel_GameState;
using Gift = Quorrel_DailyRewardController;
using namespace std::chrono_literals;

class QuorrelFrameTest : public QuorrelTest {
protected:
    static constexpr double kFine = 0.01;
    // Reward() and Coins() dereference managers of the scene, so the scene has to be entered
    // first.
    static Gift& Reward() { return *Gift::Instance.Get(); }
    static int Coins() { return Quorrel_CoinManager::Instance.Get()->Coins(); }
};

// Five calls give two events. Setting Prepare while already in Prepare, the second StartGame and
// the second GameOver leave the state as it is, so they raise nothing, and the last one neither
// counts a game nor plays the sound again.
TEST_F(QuorrelFrameTest, AStateChangeIsRaisedOnceWithNewAndOldAndARunEndsOnce) {
    Enter(QuorrelScenes::kGame);
    std::vector<std::pair<GS, GS>> heard;
    // The event is static and outlives this test, while the lambda holds a reference to the local
    // list. It must be removed before the list goes; the checks in between are EXPECTs, so a
    // failed one still reaches the removal.
    const int id = Quorrel_GameManager::GameStateChanged.Add([&](GS now, GS old) { heard.emplace_back(now, old); });
    const size_t overSounds = Heard("gameOver");
    const int games = Quorrel_GameManager::GameCount();

    Game().SetGameState(GS::Prepare);
    Game().StartGame();
    Game().StartGame();
    Game().GameOver();
    // The end button after a death: the run is over already.
    Game().GameOver();

    const std::vector<std::pair<GS, GS>> expected{{GS::Playing, GS::Prepare}, {GS::GameOver, GS::Playing}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Quorrel_GameManager::GameCount(), games + 1);
    EXPECT_EQ(Heard("gameOver"), overSounds + 1);
    Quorrel_GameManager::GameStateChanged.Remove(id);
}

TEST_F(QuorrelFrameTest, TheGameWaitsOnItsStartPanelOrStartsATenthOfASecondAfterTheScene) {
    for (const bool main : {true, false}) {
        SCOPED_TRACE(main ? "start panel" : "direct start");
        // Set before the scene is entered, because it decides whether the scene waits for the
        // start button or starts by itself.
        GameStatic::IsGameMain = main;
        Enter(QuorrelScenes::kGame);
        EXPECT_EQ(State(), GS::Prepare);
        EXPECT_TRUE(Shows("MainCanvas/PanelMain"));
        EXPECT_TRUE(Shows("MainCanvas/GiftBox")) << "before the first game over of the process";
        EXPECT_FALSE(Shows("MainCanvas/PanelGame"));
        // The two runs straddle the tenth of a second: at 0.06 s nothing may have started, at 0.12
        // s the direct start is through.
        RunFor(0.06);
        EXPECT_EQ(State(), GS::Prepare);
        RunFor(0.06);
        EXPECT_EQ(State(), main ? GS::Prepare : GS::Playing);
        EXPECT_EQ(Shows("MainCanvas/PanelMain"), main);
        EXPECT_EQ(Shows("MainCanvas/PanelGame"), !main);
        EXPECT_EQ(Ball() != nullptr, !main);
    }
}

TEST_F(QuorrelFrameTest, RestartReloadsStraightIntoPlayWithoutTheStartPanel) {
    EnterAndStart();
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnEnd"));
    EXPECT_EQ(State(), GS::GameOver);
    // The game-over panel comes a tenth of a second after the end, so its restart button can't be
    // clicked sooner.
    RunFor(0.12);
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelOver/Box/BtnRestart"));
    EXPECT_TRUE(Quorrel_GameManager::isRestart);
    // Kept only to compare addresses. After the reload it must not be dereferenced.
    const Quorrel_GameManager* before = &Game();
    RunFor(0.26);
    ASSERT_NE(&Game(), before) << "the scene was loaded again";
    EXPECT_EQ(State(), GS::Playing);
    EXPECT_FALSE(Quorrel_GameManager::isRestart);
    EXPECT_NE(Ball(), nullptr);
    RunFor(0.2);
    EXPECT_EQ(State(), GS::Playing);
    EXPECT_FALSE(Shows("MainCanvas/PanelMain")) << "the start panel never stays over a running game";
    EXPECT_TRUE(Shows("MainCanvas/PanelGame"));
    EXPECT_FALSE(Shows("MainCanvas/GiftBox"));
    // The one game ended by the end button: the count survives the reload, and the restart adds
    // nothing to it.
    EXPECT_EQ(Quorrel_GameManager::GameCount(), 1);
}

// Covers a stored best below, equal to and above the score of 7. Only the first case changes the
// stored value, from 5 to 7; with 9 stored the panel shows 7 as the score and 9 as the best.
TEST_F(QuorrelFrameTest, GameOverShowsTheScoreAndTheStoredBestATenthOfASecondLater) {
    struct Case {
        int stored, score, best;
    };
    for (const Case c : {Case{5, 7, 7}, Case{7, 7, 7}, Case{9, 7, 9}}) {
        SCOPED_TRACE(c.stored);
        Engine::Prefs::SetInt(Quorrel_UIManager::kHistoryKey, c.stored);
        // Without this the score logged in an earlier round would satisfy the log check of this
        // one.
        ClearLogs();
        EnterAndStart();
        Quorrel_ScoreManager::Instance.Get()->AddScore(c.score);
        ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnEnd"));
        Step();
        EXPECT_FALSE(Shows("MainCanvas/PanelOver"));
        RunFor(0.1);
        EXPECT_TRUE(Shows("MainCanvas/PanelOver"));
        EXPECT_TRUE(Shows("MainCanvas/GiftBox")) << "on every game-over panel";
        EXPECT_EQ(Ui().TextOf("MainCanvas/PanelOver/Box/TextOverScore"), std::to_string(c.score));
        EXPECT_EQ(Ui().TextOf("MainCanvas/PanelOver/Box/TextOverHistory"), "历史最佳：" + std::to_string(c.best));
        EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_UIManager::kHistoryKey, -1), c.best);
        EXPECT_TRUE(LogContains(std::to_string(c.score)));
    }
}

TEST_F(QuorrelFrameTest, OneSoundPlaysAtMostSevenTimesAtOnceEachQuieterAndIsReleasedAfterAFifthOfItsLength) {
    Enter(QuorrelScenes::kGame);
    Quorrel_SoundManager& sound = *Quorrel_SoundManager::Instance.Get();
    const double length = sound.score.clip->Length();
    ASSERT_GT(length, 0.0);
    // The backend keeps its earlier records, so the plays of this test start at this offset.
    const size_t before = Engine::NullAudioBackend::Default().RecordsOf("score").size();
    for (int i = 0; i < 8; ++i) sound.PlaySound(sound.score);
    const std::vector<Engine::NullAudioBackend::PlayRecord> plays =
        Engine::NullAudioBackend::Default().RecordsOf("score");
    // Fatal on purpose: the loop below indexes seven records past the offset. Their volumes run 1,
    // 1/2, 1/3 down to 1/7.
    ASSERT_EQ(plays.size() - before, 7u) << "the eighth is dropped";
    for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(plays[before + i].volume, 1.0f / static_cast<float>(i + 1));
    EXPECT_EQ(sound.score.simultaneousPlayCount, 7);

    // Half of the release time, so all seven still count. The next run brings the total to 0.3 of
    // the length plus 0.02 s, past the release at 0.2.
    RunFor(0.2 * length * 0.5);
    EXPECT_EQ(sound.score.simultaneousPlayCount, 7);
    RunFor(0.2 * length + 0.02);
    EXPECT_EQ(sound.score.simultaneousPlayCount, 0);
    // With the count back at zero this is a first play again, so the volume passed in arrives
    // undivided.
    sound.PlaySound(sound.score, false, false, 0.8f);
    EXPECT_FLOAT_EQ(Engine::NullAudioBackend::Default().RecordsOf("score").back().volume, 0.8f);
}

TEST_F(QuorrelFrameTest, TheSkyStepsThroughItsColoursOnlyWhilePlaying) {
    Enter(QuorrelScenes::kGame);
    Engine::Material& sky = *Game().SkyMaterial;
    const Engine::Color first = sky.GetColor("_Tint");
    RunFor(2.0);
    EXPECT_EQ(sky.GetColor("_Tint"), first) << "nothing changes on the start panel";
    EXPECT_EQ(Game().colorIndex, 0);

    Game().StartGame();
    const std::vector<Engine::Color> colors = Game().SkyColors;
    // The index names the colour to be used next: when it reads 1, colour 0 has just been applied,
    // and when it reads 2, colour 1 has.
    ASSERT_TRUE(Rt().RunUntil([&] { return Game().colorIndex == 1; }, 40));
    EXPECT_EQ(sky.GetColor("_Tint"), colors[0]);
    RunFor(0.3);
    EXPECT_EQ(Game().colorIndex, 2);
    EXPECT_EQ(sky.GetColor("_Tint"), colors[1]);
    Game().colorIndex = 6;
    Game().SkyRandColor();
    EXPECT_EQ(sky.GetColor("_Tint"), colors[0]) << "past the end it starts over";

    // An empty list must leave the index alone, as there is no colour to read or to step to.
    Game().SkyColors.clear();
    const int index = Game().colorIndex;
    Game().SkyRandColor();
    EXPECT_EQ(Game().colorIndex, index);
}

TEST_F(QuorrelFrameTest, TheGiftTimeIsStoredAsAPackedLocalDate) {
    using Clock = std::chrono::system_clock;
    EXPECT_EQ(std::to_string(Gift::Pack(Clock::time_point{})), "-8602016068854775808");
    // The fraction goes down to hundreds of nanoseconds, and the round trip has to return it
    // exactly.
    const Clock::time_point t = Clock::time_point{} + 1'767'225'600s + 123'456'700ns;
    ASSERT_TRUE(Gift::Unpack(std::to_string(Gift::Pack(t))).has_value());
    EXPECT_EQ(*Gift::Unpack(std::to_string(Gift::Pack(t))), t);
    // Empty text, letters, a number with a trailing letter and a number too large for 64 bits all
    // give no value instead of a partial one.
    for (const char* bad : {"", "abc", "12x", "99999999999999999999"}) EXPECT_FALSE(Gift::Unpack(bad)) << bad;
}

TEST_F(QuorrelFrameTest, TheGiftCountsUpItsCoinsAndComesBackSixHoursLater) {
    const auto t0 = std::chrono::system_clock::time_point{} + 1'767'225'600s;
    Device().SetUtcNow(t0);
    Engine::Prefs::SetString(Gift::kNextRewardKey, "not a date");
    Enter(QuorrelScenes::kGame);
    Step();
    EXPECT_EQ(Ui().TextOf("MainCanvas/GiftBox/TextGiftBox"), "点击领取!") << "an unreadable time counts as missing";

    // A draw of 23 gives 20 coins: rounded down to whole fives.
    Engine::Random::PushScripted(23);
    const size_t ticks = Heard("tick"), rewarded = Heard("rewarded");
    const int coins = Coins();
    ASSERT_TRUE(Ui().Click("MainCanvas/GiftBox"));
    EXPECT_TRUE(Shows("MainCanvas/RewardUI"));
    // The next time is stored at the click itself, before the count has run and before the coins
    // are paid.
    EXPECT_EQ(*Gift::Unpack(Engine::Prefs::GetString(Gift::kNextRewardKey)), t0 + 6h);
    EXPECT_LT(std::stoll(Engine::Prefs::GetString(Gift::kNextRewardKey)), 0);
    EXPECT_EQ(Ui().TextOf("MainCanvas/RewardUI/Box/Reward/RewardText"), "1");
    // 10 ms frames: each 0.03 s wait ends on the exact frame its time says.
    RunFor(0.03 * 10, kFine);
    // The first tick comes with the \"1\" at the click and ten more follow in 0.3 s, which makes
    // 11.
    EXPECT_EQ(Heard("tick") - ticks, 11u);
    EXPECT_EQ(Coins(), coins) << "coins come once the count is done";
    // Twenty numbers need 19 waits, 0.57 s in all. The two runs add up to 0.62 s, so the count is
    // over and the coins are paid.
    RunFor(0.03 * 10 + 0.02, kFine);
    EXPECT_EQ(Heard("tick") - ticks, 20u);
    EXPECT_EQ(Ui().TextOf("MainCanvas/RewardUI/Box/Reward/RewardText"), "20");
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CoinManager::kCoinsKey), coins + 20);
    ASSERT_TRUE(Ui().Click("MainCanvas/RewardUI/Box/BtnClose"));
    EXPECT_TRUE(Shows("MainCanvas/RewardUI")) << "no closing while it counts";
    RunFor(0.25);
    EXPECT_EQ(Heard("rewarded") - rewarded, 1u);
    EXPECT_TRUE(Shows("MainCanvas/RewardUI/Box/CongratsText"));
    RunFor(3.0);
    ASSERT_TRUE(Ui().Click("MainCanvas/RewardUI/Box/BtnClose"));
    EXPECT_FALSE(Shows("MainCanvas/RewardUI"));
    EXPECT_EQ(Coins(), coins + 20);

    // Puts the clock 5 h 3 min 9 s before the gift is due; the step lets the label pick up the new
    // time.
    Device().SetUtcNow(t0 + 6h - (5h + 3min + 9s));
    Step();
    EXPECT_EQ(Ui().TextOf("MainCanvas/GiftBox/TextGiftBox"), "05:03:09");
    // The box still takes the click while the gift is locked, so the unchanged total is what shows
    // the refusal.
    ASSERT_TRUE(Ui().Click("MainCanvas/GiftBox"));
    RunFor(2.0);
    EXPECT_EQ(Coins(), coins + 20) << "no gift before its time";
    // Exactly at the stored time the gift is already open: the bound is inclusive.
    Device().SetUtcNow(t0 + 6h);
    Step();
    EXPECT_EQ(Ui().TextOf("MainCanvas/GiftBox/TextGiftBox"), "点击领取!");
}

TEST_F(QuorrelFrameTest, TheGiftIsTheDrawRoundedDownToWholeFives) {
    Enter(QuorrelScenes::kGame);
    Quorrel_UIManager& ui = Panels();
    for (const auto& [draw, reward] : {std::pair{20, 20}, {24, 20}, {49, 45}, {50, 50}}) {
        SCOPED_TRACE(draw);
        // Makes the gift due again, since the round before stored a time six hours ahead.
        Engine::Prefs::DeleteKey(Gift::kNextRewardKey);
        const int coins = Coins();
        Engine::Random::PushScripted(draw);
        ui.GrabDailyReward();
        // Scales with the reward: 50 coins need 49 waits, 1.47 s, and get 1.55 s.
        RunFor(0.03 * reward + 0.05, kFine);
        EXPECT_EQ(Coins(), coins + reward);
        // Past the congratulations: the panel takes the next gift.
        RunFor(3.5);
        ASSERT_FALSE(Engine::FindObjectOfType<Quorrel_RewardUIController>()->isRewarding);
    }
}

TEST_F(QuorrelFrameTest, TheCoinTotalIsStoredAtEveryChangeAndReadWhenTheSceneStarts) {
    // Traced through: 40 is read at the start, adding 5 stores 45, and removing 45 stores 0.
    Engine::Prefs::SetInt(Quorrel_CoinManager::kCoinsKey, 40);
    Enter(QuorrelScenes::kGame);
    Quorrel_CoinManager& coins = *Quorrel_CoinManager::Instance.Get();
    EXPECT_EQ(coins.Coins(), 40);
    coins.AddCoins(5);
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CoinManager::kCoinsKey), 45);
    coins.RemoveCoins(45);
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CoinManager::kCoinsKey), 0);
    Step();
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/CoinText"), "0");
}

}  // namespace
}  // namespace Lumora::Testing
