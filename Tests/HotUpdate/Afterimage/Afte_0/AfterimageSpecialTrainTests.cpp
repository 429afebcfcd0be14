/*
 * Drives the training that shows a group of pictures, hides it, and calls the positions by number
 * and category. The stored difficulty selects the group and the interval, and a random draw
 * selects the picture set; both are settled when a run starts. Time is then run through the ready
 * voice and on through the intervals, and the visible group, the end panel and the count of each
 * voice are checked. GameStatic::IsGameMain chooses between opening on the menu and going straight
 * into a run, so it has to be set before the scene is entered.
 */
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Sprite.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AS_Manager.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrainScenes.h"
#include "Tests/HotUpdate/Afterimage/Afte_0/AfterimageTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

class AfterimageSpecialTrainTest : public AfterimageTest {
protected:
    AfterimageSpecialTrainTest() : AfterimageTest(RegisterAfterimageSpecialTrainScenes) {}
    static AS_Manager& M() { return Manager<AS_Manager>(); }
    static bool GroupShown(int d) { return M().ImagesTran[static_cast<size_t>(d)]->ActiveSelf(); }
    // Straight into a run, as the choice panel's start button leaves it.
    void StartRun() {
        // The flag is cleared before entering because the scene reads it as it starts; the
        // difficulty must be stored by then too.
        GameStatic::IsGameMain = false;
        Enter(AfterimageSpecialTrainScenes::kTrain);
    }
    // How long the ready voice holds up the first interval. The tests add it to their times
    // instead of a fixed number, so they do not depend on the length of the clip.
    double Ready() const { return M().SoundClips.WaitSeconds(AS_Manager::kReadyVoice); }
};

TEST_F(AfterimageSpecialTrainTest, TheIntervalAndTheGroupFollowTheStoredDifficulty) {
    struct Case {
        std::optional<int> stored;
        int difficulty;
        float interval;
    };
    // No stored value gives difficulty 0. Values outside 0 to 2 go to the nearer end: 7 becomes 2
    // with 3 s, and -1 becomes 0 with 5 s.
    for (const Case& c : {Case{std::nullopt, 0, 5.0f}, Case{0, 0, 5.0f}, Case{1, 1, 4.0f}, Case{2, 2, 3.0f},
                          Case{7, 2, 3.0f}, Case{-1, 0, 5.0f}}) {
        // -100 only labels the case with nothing stored in a failure message; it is none of the
        // stored values used.
        SCOPED_TRACE(c.stored.value_or(-100));
        Engine::Prefs::DeleteAll();
        if (c.stored) Engine::Prefs::SetInt(AS_Manager::kDifficultyKey, *c.stored);
        StartRun();
        EXPECT_EQ(M().Difficulty(), c.difficulty) << "a stored difficulty is kept inside the three groups";
        for (int d = 0; d < AS_Manager::kDifficulties; ++d) EXPECT_EQ(GroupShown(d), d == c.difficulty);
        EXPECT_FLOAT_EQ(AS_Manager::IntervalOf(M().Difficulty()), c.interval);
        Run(Ready());
        ASSERT_TRUE(M().IsPlaying());
        // Stopping one step short and then taking that step pins the switch to a single frame: the
        // group still shows at the interval less kDt and is gone at the full interval.
        Run(c.interval - kDt);
        EXPECT_TRUE(GroupShown(c.difficulty));
        Run(kDt);
        EXPECT_FALSE(GroupShown(c.difficulty)) << "the first switch comes one interval after the ready voice";
    }
}

TEST_F(AfterimageSpecialTrainTest, FourSlotsAtDifficultyZeroCallFourPositionsAndEndAfterFortySeconds) {
    StartRun();
    const int set = M().SkinsIndex();
    ASSERT_GE(set, 0);
    ASSERT_LT(set, 3);
    EXPECT_EQ(Heard(AS_Manager::kReadyVoice), 1u);
    // Every slot shows a picture of the set drawn, each a different one.
    std::set<const Engine::Sprite*> shown;
    // The set keeps each sprite once, so four entries from four children mean that no picture
    // appears twice.
    Engine::Transform* slots = M().ImagesTran[0]->GetTransform();
    ASSERT_EQ(slots->ChildCount(), 4);
    for (int i = 0; i < slots->ChildCount(); ++i)
        shown.insert(slots->GetChild(i)->GetGameObject()->GetComponent<Engine::Image>()->Sprite().get());
    EXPECT_EQ(shown.size(), 4u);
    for (const Engine::Sprite* sprite : shown) {
        bool inSet = false;
        for (const auto& s : M().Skins[static_cast<size_t>(set)].Sprites) inSet |= s.get() == sprite;
        EXPECT_TRUE(inSet);
    }

    Run(Ready());
    double played = 0.0;
    // The 60 s bound ends the loop if the end panel never comes; the check on the time then fails
    // instead of the test hanging.
    while (!UiDriver::Shown("UICanvas/PanelOver") && played < 60.0) {
        Run(kDt);
        played += kDt;
    }
    EXPECT_NEAR(played, 40.0, 1e-6) << "2 x 4 intervals of 5 s";
    for (const char* number : {"1", "2", "3", "4"}) EXPECT_EQ(Heard(number), 1u) << number;
    EXPECT_EQ(Heard("5"), 0u);
    EXPECT_EQ(Heard(AS_Manager::CategoryOf(set)), 4u) << "the set's category after every number";
    EXPECT_EQ(Heard("动物") + Heard("水果") + Heard("方向"), 4u) << "and no other";
    // Four shows, the first of them silent, leave three sounds. Which of the four sounds plays is
    // left open, so the counts are added.
    EXPECT_EQ(Heard("Flip1") + Heard("Flip2") + Heard("Flip3") + Heard("Flip4"), 3u)
        << "a sound at every show but the first";
    EXPECT_FALSE(M().IsPlaying());
}

TEST_F(AfterimageSpecialTrainTest, TheSettingsPanelHoldsTheIntervalWhereItStood) {
    StartRun();
    Run(Ready() + 3.0);
    Press("UICanvas/PanelGame/GameBar/BtnSet");
    // Four times the 5 s interval, so a timer that kept running behind the panel would have
    // switched the group.
    Run(20.0);
    EXPECT_TRUE(GroupShown(0)) << "no switch while the settings show";
    Press("UICanvas/PanelSet/Box/BtnContinue");
    // 3 s of the 5 had passed when the panel opened, so 2 s remain; the switch is again pinned to
    // the last step.
    Run(2.0 - kDt);
    EXPECT_TRUE(GroupShown(0));
    Run(kDt);
    EXPECT_FALSE(GroupShown(0)) << "the interval goes on from its 3 s";
}

TEST_F(AfterimageSpecialTrainTest, ASetBeyondTheThirdCallsThePositionsWithoutACategory) {
    // The scene opens on its menu, which leaves time to add a fourth set and fix the draw before
    // the run is started by hand.
    GameStatic::IsGameMain = true;
    Enter(AfterimageSpecialTrainScenes::kTrain);
    M().Skins.push_back(M().Skins[2]);
    // Feeds the coming random draw with 3, the index of the added set. It has to be in place
    // before StartInit, which draws the set.
    Engine::Random::PushScripted(3);
    M().StartInit();
    ASSERT_EQ(M().SkinsIndex(), 3);
    // The first number is called once the first interval of 5 s is over; the 2 s more leave room
    // for a category to follow it, if there were one.
    Run(Ready() + 5.0 + 2.0);
    EXPECT_EQ(Heard("1"), 1u);
    EXPECT_EQ(Heard("动物") + Heard("水果") + Heard("方向"), 0u);
}

TEST_F(AfterimageSpecialTrainTest, TheMenuLeadsThroughTheChoiceAtTheCourseDifficultyIntoARun) {
    GameStatic::IsGameMain = true;
    // A stored 2 that must not survive: the play button replaces it with 0, and the level chosen
    // afterwards makes it 1.
    Engine::Prefs::SetInt(AS_Manager::kDifficultyKey, 2);
    Enter(AfterimageSpecialTrainScenes::kTrain);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelMain"));
    EXPECT_FALSE(M().IsPlaying());
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelMain/LeftTopLevelGroup/Level0")) << "the course difficulty's tag";
    EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelMain/LeftTopLevelGroup/Level1"));

    Press("UICanvas/PanelMain/BtnPlay");
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelChoose"));
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelIntro"));
    EXPECT_EQ(Engine::Prefs::GetInt(AS_Manager::kDifficultyKey, -1), 0) << "the play button sets difficulty 0 first";
    Press("UICanvas/PanelIntro/BtnKnow");
    Press("UICanvas/PanelChoose/BtnLevel1");
    Press("UICanvas/PanelChoose/BtnStart");
    RunFrames(2);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_EQ(M().Difficulty(), 1);
    EXPECT_TRUE(GroupShown(1));
    EXPECT_EQ(Heard(AS_Manager::kReadyVoice), 1u);

    // At difficulty 1 an interval is 4 s, and ten of them after the ready voice bring the run to
    // its end panel.
    Run(Ready() + 10 * 4.0);
    ASSERT_TRUE(UiDriver::Shown("UICanvas/PanelOver"));
    Press("UICanvas/PanelOver/Box/BtnMenu");
    RunFrames(2);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelMain"));
}

TEST_F(AfterimageSpecialTrainTest, TheChosenRasterShowsBehindThePictures) {
    ExpectRasterBehindThePictures(AfterimageSpecialTrainScenes::kTrain);
}

}  // namespace
}  // namespace Lumora::Testing
