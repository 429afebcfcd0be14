/*
 * Pins the exact text and edge values that the toolbox helpers give for paths, strings, times,
 * platform facts, scenes and random sorting. Helpers that need no engine are checked mostly
 * through tables of input and expected output. Those that depend on the device clock, time scale,
 * scenes or logs run on a fixture built over EngineTest. The sorting tests draw from a shared
 * random source, so their own fixture reseeds it and drops scripted draws before each test.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Path = UtilityTool::PathUtility;
using Str = UtilityTool::StringUtility;
using Stash = UtilityTool::StashUtility;
using TimeU = UtilityTool::TimeUtility;
using Platform = UtilityTool::PlatformUtility;
using Scenes = UtilityTool::ScenesUtility;

TEST(PathUtilityTest, RegularRemoveExtensionAndCombine) {
    EXPECT_EQ(Path::RegularPath("a\\b\\c.png"), "a/b/c.png");
    // The cut is made at the last dot, wherever the slashes are: "a.b/c" becomes "a", while
    // "x.tar.gz" loses only ".gz". Without a dot the text comes back whole.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a.b/c", "a"}, {"abc", "abc"}, {"", ""}, {"x.tar.gz", "x.tar"}, {"Scenes/Home.scene", "Scenes/Home"}};
    for (const auto& c : cases) EXPECT_EQ(Path::RemoveExtension(c.in), c.out) << c.in;
    EXPECT_EQ(Path::Combine("a", "b"), "a/b");
    // One slash is put between neighbouring parts even when a part is empty or already ends in
    // one: "a/" + "/" + "" + "/" + "c".
    EXPECT_EQ(Path::Combine("a/", "", "c"), "a///c") << "separators are not checked";
    EXPECT_EQ(Path::Combine("{0}", "b", "c", "d"), "{0}/b/c/d") << "parts are arguments, never formats";
}

TEST(StringUtilityTest, FormatIsCompositeAndRefusesAnEmptyFormat) {
    // 2.25 is exact in binary, so this is a true tie: F1 rounds it away from zero to 2.3, where
    // rounding to even would give 2.2.
    EXPECT_EQ(Str::Format("{0}-{1}:{2:F1}", 7, std::string("x"), 2.25), "7-x:2.3");
    EXPECT_EQ(Str::Format("资源正在加载{0}/{1}", 3, 10), "资源正在加载3/10");
    EXPECT_THROW(Str::Format(""), std::invalid_argument);
    // One argument fills only index 0, so asking for index 1 throws instead of leaving a gap.
    EXPECT_THROW(Str::Format("{1}", 1), std::invalid_argument);
}

TEST(StringUtilityTest, ToKMB) {
    // K keeps at most one decimal, M two and B three, with trailing zeros dropped: 1050 is 1.05
    // and becomes 1.1K. The unit is chosen before rounding, so 999999 is 999.999 thousand and
    // reads 1000K, not 1M.
    const struct {
        // The table reaches both ends of int. The minimum is written as -2147483647 - 1 because
        // 2147483648 does not fit an int before the minus applies.
        int number;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {-5, "-5"},
                 {-999, "-999"},
                 {1000, "1K"},
                 {-1000, "-1K"},
                 {1500, "1.5K"},
                 {1050, "1.1K"},
                 {-12345, "-12.3K"},
                 {999999, "1000K"},
                 {1000000, "1M"},
                 {1234567, "1.23M"},
                 {999999999, "1000M"},
                 {1000000000, "1B"},
                 {2147483647, "2.147B"},
                 {-1500000000, "-1.5B"},
                 {-2147483647 - 1, "-2.147B"}};
    for (const auto& c : cases) EXPECT_EQ(Str::ToKMB(c.number), c.text) << c.number;
}

TEST(StringUtilityTest, GetDisplaySize) {
    // The unit changes at 1024, not 1000, so 1023.5 is still bytes. MB is the largest unit
    // reached: 3e9 / 1048576 gives 2861.02MB.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0.00B"},     {512.0f, "512.00B"},    {1023.5f, "1023.50B"},  {1024.0f, "1.00KB"},
                 {1536.0f, "1.50KB"}, {1048576.0f, "1.00MB"}, {1572864.0f, "1.50MB"}, {3e9f, "2861.02MB"}};
    for (const auto& c : cases) EXPECT_EQ(Str::GetDisplaySize(c.value), c.text) << c.value;
}

TEST(StringUtilityTest, SplitSpliceAndLastSubstring) {
    EXPECT_EQ(Str::SplitSplice("1.2.3", '.'), "123");
    EXPECT_EQ(Str::SplitSplice("..", '.'), "");
    EXPECT_EQ(Str::SplitSplice("abc", '.'), "abc");
    // The count is in characters, not bytes: the last four of the mixed string start at a whole
    // three-byte character, where four bytes would cut into it. A count past the length returns
    // everything, and zero or less returns nothing.
    const struct {
        const char* in;
        int num;
        const char* out;
    } cases[] = {{"abcdef", 2, "ef"}, {"ab", 5, "ab"}, {"ab", 0, ""}, {"ab", -1, ""}, {"训练abc", 4, "练abc"}};
    for (const auto& c : cases) EXPECT_EQ(Str::GetLastSubstring(c.in, c.num), c.out) << c.in << " " << c.num;
}

TEST(StringUtilityTest, ContainsChineseDecodesUtf8) {
    // Only code points from U+4E00 to U+9FA5 count, so kana and full-width punctuation do not. E9
    // BE A5 decodes to 0x9000 + 0xF80 + 0x25 = 0x9FA5, and one more in the last byte leaves the
    // range. An incomplete sequence yields false.
    const struct {
        const char* text;
        bool chinese;
    } cases[] = {{"", false},
                 {"abc123", false},
                 {"请登录", true},
                 {"ab一", true},           // U+4E00, the first
                 {"\xE9\xBE\xA5", true},   // U+9FA5, the last
                 {"\xE9\xBE\xA6", false},  // U+9FA6, just past
                 {"ぁ", false},
                 {"！", false},
                 {"\xE4\xB8", false},           // cut off
                 {"\xF0\x9F\x98\x80", false}};  // an emoji
    for (const auto& c : cases) EXPECT_EQ(Str::ContainsChinese(c.text), c.chinese) << c.text;
}

TEST(TimeUtilityTest, MinutesAndSeconds) {
    // Fractions of a second are dropped, not rounded, so 59.9 stays at 59. Minutes do not roll
    // over into hours: 6000 seconds are 100 minutes.
    const struct {
        float seconds;
        const char* ms1;
        const char* ms2;
    } cases[] = {{0.0f, "00:00", "00分00秒"},
                 {59.9f, "00:59", "00分59秒"},
                 {60.0f, "01:00", "01分00秒"},
                 {75.9f, "01:15", "01分15秒"},
                 {600.0f, "10:00", "10分00秒"},
                 {6000.0f, "100:00", "100分00秒"},
                 // Negative parts are 9 or less, so they get the "0" too; the remainder keeps the sign.
                 {-5.5f, "00:0-5", "00分0-5秒"},
                 {-65.0f, "0-1:0-5", "0-1分0-5秒"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeU::TimeOfMs1(c.seconds), c.ms1) << c.seconds;
        EXPECT_EQ(TimeU::TimeOfMs2(c.seconds), c.ms2) << c.seconds;
    }
}

TEST(TimeUtilityTest, HoursMinutesAndSeconds) {
    // 3725 is 1 * 3600 + 2 * 60 + 5. For negative input each part carries its own sign and is
    // padded after it, giving -01, unlike the 0-1 of the minute forms.
    const struct {
        float seconds;
        const char* hms1;
        const char* hms2;
    } cases[] = {{59.0f, "00:00:59", "00时:00分:59秒"},
                 {3725.0f, "01:02:05", "01时:02分:05秒"},
                 {3599.99f, "00:59:59", "00时:59分:59秒"},
                 {360000.0f, "100:00:00", "100时:00分:00秒"},
                 {-3725.0f, "-01:-02:-05", "-01时:-02分:-05秒"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeU::TimeOfHms1(c.seconds), c.hms1) << c.seconds;
        EXPECT_EQ(TimeU::TimeOfHms2(c.seconds), c.hms2) << c.seconds;
    }
}

TEST(TimeUtilityTest, FromUnixTimeMillisecondsIsTheUtcDate) {
    // Times before 1970 round down to the earlier day, so -1 ms falls on 31 December 1969. The
    // year is padded to four digits, while month and day are not padded.
    const struct {
        int64_t ms;
        const char* date;
    } cases[] = {{0, "1970年1月1日"},
                 {-1, "1969年12月31日"},
                 {1700000000000LL, "2023年11月14日"},
                 {951782400000LL, "2000年2月29日"},
                 {-62135596800000LL, "0001年1月1日"},
                 {253402300799999LL, "9999年12月31日"}};
    for (const auto& c : cases) EXPECT_EQ(TimeU::FromUnixTimeMilliseconds(c.ms), c.date) << c.ms;
    // One millisecond past the last table row would be the year 10000, which is refused.
    EXPECT_THROW(TimeU::FromUnixTimeMilliseconds(253402300800000LL), std::out_of_range);
}

class ToolboxEngineTest : public Lumora::Testing::EngineTest {};

TEST_F(ToolboxEngineTest, TotalMillisecondsRoundsHalvesToEven) {
    using namespace std::chrono;
    // Microseconds are rounded to whole milliseconds, and a tie goes to the even neighbour: 1234.5
    // gives 1234 but 1235.5 gives 1236. At 501 microseconds past the millisecond it is no tie, so
    // it rounds up.
    const struct {
        microseconds sinceEpoch;
        const char* text;
    } cases[] = {{microseconds(0), "0"},
                 {microseconds(1234499), "1234"},
                 {microseconds(1234500), "1234"},
                 {microseconds(1235500), "1236"},
                 {microseconds(1700000000000501LL), "1700000000001"}};
    for (const auto& c : cases) {
        Device().SetUtcNow(system_clock::time_point(duration_cast<system_clock::duration>(c.sinceEpoch)));
        EXPECT_EQ(TimeU::TotalMilliseconds(), c.text);
    }
}

TEST_F(ToolboxEngineTest, TimeScalePausesAndResumesGameTime) {
    // The flag means paused, so true sets the scale to 0 and false sets it back to 1.
    TimeU::TimeScale(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    TimeU::TimeScale(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(ToolboxEngineTest, PlatformFacts) {
    EXPECT_EQ(Platform::GetPlatform(), "Android");
    const struct {
        const char* version;
        const char* folder;
    } cases[] = {{"2.0.10", "2010"}, {"1.2.3", "123"}, {"7", "7"}};
    for (const auto& c : cases) {
        Device().SetAppVersion(c.version);
        // The dots are removed and the digits kept in order; a version without dots is returned
        // unchanged.
        EXPECT_EQ(Platform::GetVersion(), c.folder);
    }
    EXPECT_EQ(Platform::CreateSandboxRoot("videofile"), DataPath() + "/videofile");
}

TEST_F(ToolboxEngineTest, QuitSoftwareQuitsTheDeviceAndTheLoop) {
    Platform::QuitSoftware();
    EXPECT_EQ(Device().QuitCount(), 1);
    EXPECT_TRUE(Rt().QuitRequested());
}

TEST_F(ToolboxEngineTest, IsGetFileNameWithoutExtensionWalksTheBuildList) {
    const int index = Engine::SceneRegistry::Register("ProbeByStem", "Scenes/Tests/UtilStemProbe.scene", {});
    ASSERT_TRUE(Scenes::IsGetFileNameWithoutExtension("UtilStemProbe"));
    EXPECT_TRUE(LogContains("场景名字：UtilStemProbe\n第" + std::to_string(index) +
                            "个\n路径位置：Scenes/Tests/UtilStemProbe.scene"));
    // Dropping the line logged by the hit lets the check after the loop prove that misses log
    // nothing.
    ClearLogs();
    // The match is on the file name in the scene's path, with exact case and without the
    // extension. The registered name and the full path therefore both miss.
    for (const char* miss : {"UtilStemProbe.scene", "ProbeByStem", "Scenes/Tests/UtilStemProbe", "utilstemprobe"}) {
        EXPECT_FALSE(Scenes::IsGetFileNameWithoutExtension(miss)) << miss;
    }
    EXPECT_TRUE(Logs().empty());
}

TEST_F(ToolboxEngineTest, LoadLocalSceneRebuildsTheActiveSceneAndKeepsTheProcessState) {
    // Static so that the builder below can count without capturing anything; the reset keeps a
    // repeated run of this test from starting at an old count.
    static int builds = 0;
    builds = 0;
    Engine::SceneRegistry::Register("ReloadProbe", "Scenes/Tests/ReloadProbe.scene", [](Engine::Scene&) {
        ++builds;
        Engine::GameObject::Create("Probe");
    });
    ASSERT_TRUE(Rt().LoadSceneNow("ReloadProbe"));
    // The reloaded scene has a new object of the same name, so only a handle to the old one can
    // tell whether it was destroyed.
    const auto before = Engine::GameObject::Find("Probe")->GetHandle();
    GameStatic::IsGameMain = false;

    Scenes::LoadLocalScene();
    Step();

    // One build from LoadSceneNow and one from the reload.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Scenes::GetActiveScene(), "ReloadProbe");
    EXPECT_FALSE(before.Alive()) << "a real reload, not a no-op";
    EXPECT_FALSE(GameStatic::IsGameMain);
}

TEST_F(ToolboxEngineTest, LoadSceneByNameAndAsync) {
    Engine::SceneRegistry::Register("LoadProbeA", "Scenes/Tests/LoadProbeA.scene", {});
    Engine::SceneRegistry::Register("LoadProbeB", "Scenes/Tests/LoadProbeB.scene", {});
    Scenes::LoadScene("LoadProbeA");
    Step();
    EXPECT_EQ(Scenes::GetActiveScene(), "LoadProbeA");
    // True asks for an additive load: scene A stays loaded and stays the active one, as checked
    // below.
    auto op = Scenes::LoadSceneAsync("LoadProbeB", true);
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(Rt().RunUntil([&] { return op->IsDone(); }, 5));
    EXPECT_EQ(Rt().LoadedScenes().size(), 2u) << "added, not replacing";
    EXPECT_EQ(Scenes::GetActiveScene(), "LoadProbeA");
}

class StashUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Random::ClearScripted();
        // A fixed seed makes the statistical checks below give the same result on each run.
        Engine::Random::Seed(2024);
    }
    void TearDown() override { Engine::Random::ClearScripted(); }
};

TEST_F(StashUtilityTest, RandomSortAReturnsEachItemOnceAndEmptiesTheInput) {
    // The input is passed as a named variable because RandomSortA takes its items out of the
    // caller's vector.
    std::vector<std::string> in = {"a", "b", "c", "d", "e"};
    auto out = Stash::RandomSortA(in);
    EXPECT_TRUE(in.empty());
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    std::vector<int> one = {9}, none;
    EXPECT_EQ(Stash::RandomSortA(one), std::vector<int>{9});
    EXPECT_TRUE(Stash::RandomSortA(none).empty());
}

TEST_F(StashUtilityTest, RandomSortADrawsAmongAllRemainingPositions) {
    // The last position is a valid draw: picking it first moves the last item to the front.
    Engine::Random::PushScripted({2, 1, 0});
    std::vector<char> in = {'a', 'b', 'c'};
    EXPECT_EQ(Stash::RandomSortA(in), (std::vector<char>{'c', 'b', 'a'}));
}

TEST_F(StashUtilityTest, RandomSortAIsUniform) {
    int reversed = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        std::vector<char> in = {'a', 'b'};
        if (Stash::RandomSortA(in) == std::vector<char>{'b', 'a'}) ++reversed;
    }
    // Allows 2000 plus or minus 200, over six standard deviations (about 32) for a fair coin, so
    // only a real bias fails.
    EXPECT_NEAR(reversed, draws / 2, draws / 20);

    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> in = {1, 2, 3};
        ++orders[Stash::RandomSortA(in)];
    }
    EXPECT_EQ(orders.size(), 6u);
    // Six equally likely orders in 600 draws average 100 each, so 60 leaves wide room for chance.
    for (const auto& [order, count] : orders) EXPECT_GT(count, 60);
}

TEST_F(StashUtilityTest, RandomSortBPutsTheFirstItemLastAndKeepsTheInput) {
    std::set<std::vector<char>> seen;
    for (int i = 0; i < 100; ++i) {
        const std::vector<char> two = {'a', 'b'};
        EXPECT_EQ(Stash::RandomSortB(two), (std::vector<char>{'b', 'a'}));
        const std::vector<char> three = {'a', 'b', 'c'};
        auto out = Stash::RandomSortB(three);
        EXPECT_EQ(three, (std::vector<char>{'a', 'b', 'c'}));
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out.back(), 'a');
        seen.insert(out);
    }
    // With the first item fixed at the end, three items have only two possible orders, and 100
    // draws must show both.
    EXPECT_EQ(seen, (std::set<std::vector<char>>{{'b', 'c', 'a'}, {'c', 'b', 'a'}}));
    EXPECT_TRUE(Stash::RandomSortB(std::vector<int>{}).empty());
}

}  // namespace
