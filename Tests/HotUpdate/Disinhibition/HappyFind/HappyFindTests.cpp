/*
 * Plays Happy Find through its UI: the manager shows a target picture and deals a layout of items,
 * one of which carries the same picture. Tests start a game, wait for the items to glide to their
 * anchors, tap a right or wrong one, and read score, clock, panels and stored best. A score starts
 * at 100 and moves by 10 a tap, and a tap that does not end the game brings a new deal. Item lists
 * are therefore fetched afresh instead of being kept across taps.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"
#include "HotUpdate/Disinhibition/HappyFind/HappyFindScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kPlay = "UICanvas/Panel_Main/Box/BtnStart";
constexpr const char* kEnd = "UICanvas/Panel_End";

class HappyFindTest : public SceneTest {
protected:
    HappyFindTest() : SceneTest({.Register = RegisterHappyFindScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed, set after the base set-up, makes the deals repeat from run to run.
        Engine::Random::Seed(3);
    }

    static HFManager& Game() { return *HFManager::Instance.Get(); }
    // Reads the items from the layout now in play, in child order, and skips children that have no
    // HFPre.
    static std::vector<HFPre*> Items() {
        std::vector<HFPre*> items;
        Engine::Transform* layout = Game().go.Get()->GetTransform();
        for (int i = 0; i < layout->ChildCount(); ++i) {
            if (auto* item = layout->GetChild(i)->GetGameObject()->GetComponent<HFPre>()) items.push_back(item);
        }
        return items;
    }
    // Taps an item through the event system once it has glided to its anchor.
    bool TapItem(bool target) {
        // The glide takes up to 2 s at the easiest level, so 2.1 s lets it end before the position
        // is clicked.
        RunFor(2.1);
        // The layout is an instance, so its path has to be built from its current name, which ends
        // in "(Clone)".
        const std::string layout = "UICanvas/GamePanel/" + Game().go.Get()->Name() + "/Item";
        for (size_t i = 0; i < Items().size(); ++i) {
            // The index in Items doubles as the number in the object's name, so the children must
            // be named Item0, Item1 and so on in child order. The first match is tapped; for a
            // wrong tap that is the first item that is not the target.
            if (Items()[i]->IsImage == target) return Ui().Click(layout + std::to_string(i));
        }
        return false;
    }
};

TEST_F(HappyFindTest, PlayDealsATargetThatExactlyOneItemShowsInOppositeColours) {
    Enter(HappyFindScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/Panel_Main"));
    EXPECT_TRUE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level0"));
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_TRUE(Game()._isGame);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "100");
    EXPECT_EQ(Engine::Prefs::GetInt(HFManager::kDifficultyKey, -1), 0);
    for (int deal = 0; deal < 5; ++deal) {
        int targets = 0;
        for (HFPre* item : Items()) {
            targets += item->IsImage;
            EXPECT_EQ(item->b.Get()->Sprite(), item->r.Get()->Sprite());
            // The flag and the picture must agree both ways: a target shows the prompt's sprite,
            // and no other item does.
            EXPECT_EQ(item->IsImage, item->b.Get()->Sprite() == Game().b.Get()->Sprite());
            EXPECT_NE(item->b.Get()->Color(), item->r.Get()->Color());
            for (const Engine::Image* image : {item->b.Get(), item->r.Get()}) {
                EXPECT_TRUE(image->Color() == CourseGame::kRed || image->Color() == CourseGame::kGreen);
            }
            // At difficulty 0 the glide time is 2 s; the harder levels tested below use 1 s.
            EXPECT_FLOAT_EQ(item->timer, 2.0f);
        }
        EXPECT_EQ(targets, 1);
        EXPECT_NE(Game().b.Get()->Color(), Game().r.Get()->Color());
        // The right tap comes last in the loop, so the next pass checks a fresh deal. Five taps
        // take the score from 100 to 150.
        ASSERT_TRUE(TapItem(true));
    }
    EXPECT_EQ(Game().cuurScore, 150);
}

TEST_F(HappyFindTest, TenWrongTapsEndAtZeroAndTapsAfterTheEndChangeNothing) {
    // A best of 40 is stored first, so the test can show that ending on 0 does not overwrite it.
    Engine::Prefs::SetInt(HFManager::kBestKey, 40);
    Enter(HappyFindScenes::kMain);
    ASSERT_TRUE(Ui().Click(kPlay));
    // The score is set by hand to test the step just above the end: 20 - 10 leaves 10, and play
    // goes on.
    Game().cuurScore = 20;
    ASSERT_TRUE(TapItem(false));
    EXPECT_EQ(Game().cuurScore, 10);
    EXPECT_TRUE(Game()._isGame) << "a wrong tap at 20 leaves 10 and deals anew";
    Game().cuurScore = 100;
    // Ten taps at 10 points use up the 100. With the earlier one they take about 23 s, well inside
    // the minute, so it is the score that ends the game and not the clock.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(TapItem(false));
    EXPECT_EQ(Game().cuurScore, 0);
    EXPECT_FALSE(Game()._isGame);
    EXPECT_TRUE(Ui().Shown(kEnd));
    EXPECT_EQ(Ui().TextOf("UICanvas/Panel_End/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/Panel_End/Box/HighScore"), "历史最佳：：40");
    EXPECT_EQ(Engine::Prefs::GetInt(HFManager::kBestKey, -1), 40);
    const int target = Game().Target;
    // Called straight on the manager, past the UI, so the end has to hold there and not merely
    // because a panel covers the items.
    Game().Reshing(true);
    EXPECT_EQ(Game().cuurScore, 0);
    EXPECT_EQ(Game().Target, target) << "no new deal after the end";
}

TEST_F(HappyFindTest, TheClockEndsThePlayTimeAndStandsStillWhilePaused) {
    Enter(HappyFindScenes::kMain);
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "60");
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    // _timer counts time played upwards; the text shows 60 minus it.
    const float played = Game()._timer;
    RunFor(10.0);
    EXPECT_FLOAT_EQ(Game()._timer, played);
    ASSERT_TRUE(Ui().Click("UICanvas/Panel_Set/Box/BtnResume"));
    RunFor(30.0);
    // The expected text comes from _timer, as the clicks may use some frames too. With 30.2 s
    // played, 29.8 s remain and 30 is shown.
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), std::to_string(int(std::ceil(60.0f - Game()._timer))));
    // Together with the 30 s before the pause check ends, this makes 61 s of play, just over the
    // minute.
    RunFor(31.0);
    EXPECT_FALSE(Game()._isGame);
    EXPECT_TRUE(Ui().Shown(kEnd));
    // Nothing was tapped, so the starting 100 is the final score and becomes the best.
    EXPECT_EQ(Ui().TextOf("UICanvas/Panel_End/Box/HighScore"), "历史最佳：：100");
    EXPECT_EQ(Engine::Prefs::GetInt(HFManager::kBestKey, -1), 100);
}

TEST_F(HappyFindTest, AReloadWithFalseStartsAfterAQuarterSecondWithTheStoredLayoutAndDifficulty) {
    Enter(HappyFindScenes::kMain);
    // Layout 1 and difficulty 3 both differ from the defaults, so finding them after the reload
    // shows that they were stored.
    Game().D_Level.Get()->SetValue(1);
    Game().StartGame(3);
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/Panel_Set/Box/BtnRestart"));
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_FALSE(Game()._isGame) << "not before a quarter second";
    RunFor(0.25);
    ASSERT_TRUE(Game()._isGame);
    EXPECT_FALSE(Ui().Shown("UICanvas/Panel_Main"));
    EXPECT_EQ(Game().go.Get()->Name(), "LayoutRing(Clone)");
    for (HFPre* item : Items()) {
        EXPECT_FLOAT_EQ(item->timer, 1.0f);
        EXPECT_TRUE(item->Fades());
    }
    // At difficulty 3 the copies fade out over 1.5 s and come back.
    RunFor(0.75);
    // Half of the 1.5 s fade has passed: 1 - 0.75 / 1.5 = 0.5.
    const float half = Items()[0]->b.Get()->Color().a;
    EXPECT_NEAR(half, 0.5f, 0.05f);
    // Now 1.55 s in, just past the end of the fade. The copies must jump back to full, since a
    // slow return would still be close to 0 here.
    RunFor(0.8);
    EXPECT_GT(Items()[0]->b.Get()->Color().a, 0.9f);
}

TEST_F(HappyFindTest, ItemsGlideToAnAnchorAndFollowAMovingOne) {
    // A course value of 3 makes Play open the chooser, which is how this test reaches the medium
    // level.
    GameStatic::GameTrainDifficulty = 3;
    Enter(HappyFindScenes::kMain);
    ASSERT_TRUE(Ui().Click(kPlay));
    ASSERT_TRUE(Ui().Shown("UICanvas/PanelChoose"));
    Game().D_Level.Get()->SetValue(1);
    ASSERT_TRUE(Ui().Click("UICanvas/PanelChoose/Box/BtnMedium"));
    ASSERT_TRUE(Game()._isGame);
    HFPre* item = Items()[0];
    EXPECT_FLOAT_EQ(item->timer, 1.0f);
    for (int k = 0; k < 3; ++k) {
        // The first sample falls as the 1 s glide ends and the later two follow it, so an item
        // that stopped at its first anchor position would drift out of range.
        RunFor(1.0);
        const Engine::Vector3 at = item->GetTransform()->Position();
        const Engine::Vector3 anchor = item->Tr.Get()->Position();
        EXPECT_LT((at - anchor).Magnitude(), 150.0f) << "close behind its turning anchor";
    }
}

}  // namespace
}  // namespace Lumora::Testing
