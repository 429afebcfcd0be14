/*
 * Checks the runner's coins, sound switches, easing curves and text formats away from a run. The
 * fixture enters the home scene, where the services are already up, and reads them through the
 * hub. Coin counts wait for their delay and then move for half a second, so the tests stop the
 * clock before, inside or after that span. Rounding, easing and formatting are plain functions and
 * are tested without any scene.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EasyType.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_Utilities.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lumora::Testing {
namespace {

using Felmoor::RunnerCount;

// The base SetUp has to come first: it brings up the runtime that Enter works on. Hub() finds its
// services after that, so Counts() and Sound() can be used from the first line of a test.
class ZeviroZiridServicesTest : public ZeviroZiridTest {
protected:
    void SetUp() override {
        ZeviroZiridTest::SetUp();
        Enter(ZeviroZiridScenes::kHome);
    }
    static B_S_RewardCoinManager& Counts() { return *Hub().RewardCoinManager(); }
    static B_S_SoundManager& Sound() { return *Hub().SoundManager(); }
};

// The fallback of -1 is neither switch value, so reading 1 proves that the keys were written and
// not merely defaulted.
TEST_F(ZeviroZiridServicesTest, FirstStartHasFiveHundredCoinsSoundAndMusicOnAndTheFirstSkin) {
    EXPECT_EQ(Total(), 500);
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_SOUND_KEY", -1), 1) << "created with 1 when the service starts";
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_MUSIC_KEY", -1), 1);
    EXPECT_EQ(Hub().CharacterContainer()->SelectedSkinIndex(), 0);
    EXPECT_FALSE(Sound().soundSource->Mute());
}

// The total stays for the delay, then each frame shows start + 20 x ease-out, toward zero; the last frame is 520.
TEST_F(ZeviroZiridServicesTest, RewardCountsUpAfterItsDelayRoundingTowardZeroAndEndsExactly) {
    const size_t rewarded = Heard("rewarded");
    Counts().RewardTotalCoins(20, 0.3f);
    EXPECT_EQ(Heard("rewarded"), rewarded + 1) << "the clip plays at once";
    Rt().RunFor(0.25);
    EXPECT_EQ(Total(), 500);
    std::vector<int> seen;
    // Set when a frame's exact value had a fraction above a half. Without such a frame the test
    // could pass with ordinary rounding as well, so its presence is checked at the end.
    bool sawRoundedDown = false;
    float elapsed = -1.0f;
    for (int i = 0; i < 60 && Total() != 520; ++i) {
        Step();
        // Frames of the delay are skipped. The clock therefore starts at the first frame that
        // shows a change, which relies on that frame adding a whole coin: 20 x p x (2 - p) reaches
        // 1 after about 13 ms.
        if (Total() == 500 && seen.empty()) continue;
        elapsed = elapsed < 0.0f ? Engine::Time::DeltaTime() : elapsed + Engine::Time::DeltaTime();
        const float p = std::min(elapsed / 0.5f, 1.0f);
        // p x (2 - p) is the ease-out 1 - (1 - p)². Halfway, at 0.25 s, it is 0.75, so the total
        // shows 515.
        const float exact = 500.0f + 20.0f * p * (2.0f - p);
        if (Total() != 520) {
            EXPECT_EQ(Total(), static_cast<int>(exact)) << "at " << elapsed << " s";
            sawRoundedDown |= exact - std::floor(exact) > 0.5f;
        }
        seen.push_back(Total());
    }
    EXPECT_EQ(Total(), 520);
    EXPECT_TRUE(sawRoundedDown) << "some frame's value had a fraction above a half and still showed the lower coin";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(RunnerCountTest, TheGamesRoundTheirCountersEachTheirWay) {
    struct Case {
        float value;
        int halfToEven;
    };
    for (const Case c : {Case{519.5f, 520}, {518.5f, 518}, {0.5f, 0}, {1.5f, 2}, {519.9f, 520}, {-0.5f, 0}}) {
        EXPECT_EQ(RunnerCount::RoundHalfToEven(c.value), c.halfToEven) << c.value;
    }
    // 0.4 s into 500 -> 520: 500 + 20 x 0.96 = 519.2.
    EXPECT_EQ(RunnerCount::ValueAt(500, 520, 0.4f, Felmoor::CounterRounding::TowardZero), 519);
    EXPECT_EQ(RunnerCount::ValueAt(500, 520, 0.4f, Felmoor::CounterRounding::HalfToEven), 519);
    // At 0.5 s the count is over, and a downward count ends on its target exactly.
    EXPECT_EQ(RunnerCount::ValueAt(7, 0, 0.5f, Felmoor::CounterRounding::TowardZero), 0);
}

// After 0.2 s the ease-out is at 0.64, so the total is near 564. Taking 250 leaves about 314, and
// the 36 coins still to come bring it to 350. A count that wrote absolute values would put 600
// back.
TEST_F(ZeviroZiridServicesTest, APurchaseDuringACountIsNeitherOverwrittenNorFree) {
    Counts().RewardTotalCoins(100, 0.0f);
    Rt().RunFor(0.2);
    const int midway = Total();
    ASSERT_GT(midway, 500);
    ASSERT_LT(midway, 600);
    EXPECT_EQ(Counts().CommittedTotal(), 600) << "the stored total plus what the count still adds";
    Hub().CoinManager()->RemoveTotalCoins(250);
    Rt().RunFor(0.5);
    EXPECT_EQ(Total(), 350) << "the count adds its steps to the total the purchase left";
}

// The scene changes 0.1 s into the count, with roughly 14 of the 40 coins added. The remaining
// ones must be in the total as soon as the new scene is up.
TEST_F(ZeviroZiridServicesTest, ACountCutShortByASceneChangeSettlesTheRestAtOnce) {
    Counts().RewardTotalCoins(40, 0.3f);
    Rt().RunFor(0.4);
    ASSERT_LT(Total(), 540);
    Enter(ZeviroZiridScenes::kCharacter);
    EXPECT_EQ(Total(), 540);
}

// The limit is inclusive: exactly 500 can be paid, 501 can't. Negative prices are refused.
TEST_F(ZeviroZiridServicesTest, ThePriceIsCheckedAgainstTheCommittedTotal) {
    EXPECT_TRUE(Counts().CanAfford(500));
    EXPECT_FALSE(Counts().CanAfford(501));
    EXPECT_FALSE(Counts().CanAfford(-10)) << "a negative price would hand out coins";
    Counts().RemoveCollectedCoins(0.0f);
    EXPECT_TRUE(Counts().CanAfford(500)) << "the run's coins are not the total";
}

// 0.25 s lies inside the delay of 0.3 s, so the 7 still stands. The two waits add up to 0.8 s, the
// delay plus the half second of counting, and the total is not touched.
TEST_F(ZeviroZiridServicesTest, RemovingCollectedCoinsCountsThemDownToZero) {
    Hub().CoinManager()->SetCollectedCoins(7);
    Counts().RemoveCollectedCoins(0.3f);
    Rt().RunFor(0.25);
    EXPECT_EQ(Hub().CoinManager()->CollectedCoins(), 7);
    Rt().RunFor(0.55);
    EXPECT_EQ(Hub().CoinManager()->CollectedCoins(), 0);
    EXPECT_EQ(Total(), 500);
}

TEST_F(ZeviroZiridServicesTest, SwitchesToggleBackAndMusicNeedsItsSwitch) {
    Sound().ToggleSound();
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_SOUND_KEY", -1), 0);
    EXPECT_TRUE(Sound().soundSource->Mute());
    Sound().ToggleSound();
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_SOUND_KEY", -1), 1);
    EXPECT_FALSE(Sound().soundSource->Mute());

    // A PlayMusic call made while the switch is off is not kept for later: after the second toggle
    // the source is unmuted but silent, and a new call has to start it.
    Sound().ToggleMusic();
    Sound().PlayMusic(Sound().background_Forest, 0.5f);
    EXPECT_FALSE(Sound().musicSource->IsPlaying()) << "nothing plays while the music switch is off";
    Sound().ToggleMusic();
    EXPECT_FALSE(Sound().musicSource->Mute());
    EXPECT_FALSE(Sound().musicSource->IsPlaying()) << "switching on plays nothing until the next PlayMusic";
    Sound().PlayMusic(Sound().background_Forest, 0.5f);
    Rt().RunFor(0.6);
    EXPECT_TRUE(Sound().musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(Sound().musicSource->Volume(), 0.3f);
}

// By hand: 1 - 0.5² = 0.75 for the quadratic, 1 - 0.5³ / 2 = 0.9375 for the cubic's second half
// and 8 x 0.25⁴ = 0.03125 for the quartic's first half.
TEST(ZeviroZiridEasingTest, CurvesAndTheirFallback) {
    EXPECT_FLOAT_EQ(B_S_EasyType::EaseOutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(B_S_EasyType::EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(B_S_EasyType::EaseInOutQuart(0.25f), 0.03125f);
    EXPECT_FLOAT_EQ(B_S_EasyType::MatchedLerpType(B_S_LerpType::EaseInOutQuart, 0.25f), 0.03125f);
    // These three values select no curve, and the input comes back unchanged.
    for (const int outside : {16, -1, 0}) {
        EXPECT_FLOAT_EQ(B_S_EasyType::MatchedLerpType(static_cast<B_S_LerpType>(outside), 0.3f), 0.3f) << outside;
    }
    EXPECT_TRUE(std::isnan(B_S_EasyType::EaseInElastic(0.0f)));
}

// The unit is picked before rounding, so 999.6 stays in metres and reads 1000 M, while 1000
// becomes 1.00 KM. Whole metres round half to even: 12.5 gives 12 and 13.5 gives 14.
TEST(ZeviroZiridTextTest, DistancesAndCountdowns) {
    struct Meters {
        float distance;
        const char* text;
    };
    for (const Meters m : {Meters{1234.0f, "1.23 KM"},
                           {12.5f, "12 M"},
                           {13.5f, "14 M"},
                           {999.6f, "1000 M"},
                           {1000.0f, "1.00 KM"},
                           {0.5f, "0 M"}}) {
        EXPECT_EQ(B_S_Utilities::FloatToMeters(m.distance), m.text) << m.distance;
    }
    struct Clock {
        double seconds;
        const char* text;
    };
    // Clock fields carry no leading zeros, and fractions of a second are dropped: 3725 s is 1 h, 2
    // min and 5 s, and 59.6 s shows 59.
    for (const Clock c : {Clock{3725.0, "1:2:5"}, {59.6, "0:0:59"}, {86399.9, "23:59:59"}, {0.0, "0:0:0"}}) {
        EXPECT_EQ(B_S_Utilities::SecondsToTimeFormat(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace Lumora::Testing
