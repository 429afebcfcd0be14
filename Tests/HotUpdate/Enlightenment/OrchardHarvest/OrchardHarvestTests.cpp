/*
 * Plays the fruit-catching game in its real scene and checks the rules through the manager's
 * public state, the UI texts and the sounds heard. Most tests go through EnterAndPlay, which
 * clicks from the start panel over the guide into play, and then either let time run or place a
 * fruit on the basket by hand. The manager's ActiveFruits list and CurrentTargetFruit index are
 * the state that the helpers read afresh on each call, since catches, rounds and reloads change
 * them. The random generator is seeded for each scene test, so spawn times, types and positions
 * repeat from run to run. A last test checks the name mapping without a scene.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kGo = "UICanvas/GuidePanel/Box/BtnGo";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kBasket = "UICanvas/GamePanel/Basket";

class OrchardHarvestTest : public SceneTest {
protected:
    // The fruits are caught by 2D triggers, so physics has to be switched on for this scene.
    OrchardHarvestTest() : SceneTest({.Physics2D = true, .Register = RegisterOrchardHarvestScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // Fixes the random choices, so the counts and waits below don't vary between runs.
        Engine::Random::Seed(5);
    }

    // Valid only once the scene has been entered. Ask again after a reload instead of keeping the
    // reference.
    static OHGameManager& Game() { return *OHGameManager::Instance.Get(); }

    // Play, then the guide's button: the basket waits with a fruit asked for.
    void EnterAndPlay() {
        Enter(OrchardHarvestScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
        ASSERT_TRUE(Ui().Click(kGo));
        ASSERT_TRUE(Game().isPlaying);
    }
    // Lists the fruits still in play, in the order of ActiveFruits. Destruction is deferred, so a
    // destroyed fruit can still be reached through its handle for a while; the pending check
    // leaves it out at once.
    static std::vector<OHItem*> Fruits() {
        std::vector<OHItem*> out;
        for (const auto& h : Game().ActiveFruits) {
            if (Engine::GameObject* go = h.Get(); go && !go->IsDestroyPending())
                out.push_back(go->GetComponent<OHItem>());
        }
        return out;
    }
    // Goes by the entry's name, because the index of an entry in fruits need not equal its
    // FruitType value.
    static FruitType TypeOf(int entry) {
        return OHGameManager::GetFruitTypeByName(Game().fruits[size_t(entry)].FruitName);
    }
    static FruitType Asked() { return TypeOf(Game().CurrentTargetFruit); }
    // Takes entry 0, or entry 1 when 0 is the one asked for. That needs at least two entries of
    // different types.
    static FruitType Other() { return TypeOf(Game().CurrentTargetFruit == 0 ? 1 : 0); }
    // A fruit of that type dropped onto the basket: its trigger meets the basket's collider in the next step.
    OHItem* DropOnBasket(FruitType type) {
        // Spawns directly, without waiting for the spawn routine; the new fruit is the last in the
        // list.
        Game().SpawnFruit();
        OHItem* fruit = Fruits().back();
        // The spawn picks a type at random, so it is overwritten before physics can report the
        // catch.
        fruit->fruitType = type;
        fruit->GetTransform()->SetPosition(Game().Basket.Get()->GetTransform()->Position());
        RunFrames(2);
        return fruit;
    }
    float Progress() { return Game().ProgressFill.Get()->FillAmount(); }
};

TEST_F(OrchardHarvestTest, PlayShowsTheGuideWithAFruitAskedForAndFruitsFallOnlyAfterTheGuidesButton) {
    Enter(OrchardHarvestScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/GuidePanel"));
    // Stops the test before a negative index would be turned into a huge size_t and read outside
    // the list.
    ASSERT_GE(Game().CurrentTargetFruit, 0);
    const Fruit& asked = Game().fruits[size_t(Game().CurrentTargetFruit)];
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Basket/WordLabel"), asked.FruitName);
    EXPECT_EQ(Game().FruitIcon.Get()->Sprite(), asked.FruitSprite);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Health"), "3");
    // Longer than the 3 s within which a first fruit must come during play, so an empty list shows
    // that spawning hasn't begun.
    RunFor(5.0);
    EXPECT_TRUE(Fruits().empty()) << "nothing falls on the guide panel";

    ASSERT_TRUE(Ui().Click(kGo));
    EXPECT_FALSE(Ui().Shown("UICanvas/GuidePanel"));
    RunFor(3.05);
    ASSERT_GE(Fruits().size(), 1u) << "the first fruit comes within 3 s";
    OHItem* fruit = Fruits().front();
    const Engine::Vector3 at = fruit->GetTransform()->LocalPosition();
    const float panelWidth = UiKit::RectOf(Game().GamePanel.Get())->Rect().width;
    // The centre stays 50 units away from either side: on a panel 1080 wide, x lies between -490
    // and 490.
    EXPECT_LE(std::abs(at.x), panelWidth / 2.0f - 50.0f);
    EXPECT_EQ(fruit->GetTransform()->GetSiblingIndex(), 0) << "a fruit is drawn behind the panel's pieces";
    RunFor(0.5);
    // Half a second at 200 units a second is 100 units down; the 5 units of tolerance allow for
    // whole frames.
    EXPECT_NEAR(at.y - fruit->GetTransform()->LocalPosition().y, 100.0f, 5.0f) << "200 units a second";
}

TEST_F(OrchardHarvestTest, AboutHalfTheFruitsAreTheAskedForOneAndTheOthersAreSpreadOverTheRest) {
    EnterAndPlay();
    const FruitType asked = Asked();
    int askedCount = 0;
    // One slot for each fruit type, indexed by the enum value, so the values have to stay below
    // 12.
    std::vector<int> others(12, 0);
    constexpr int kSpawns = 600;
    for (int i = 0; i < kSpawns; ++i) {
        Game().SpawnFruit();
        const FruitType t = Fruits().back()->fruitType;
        askedCount += t == asked;
        if (t != asked) ++others[size_t(t)];
        // No frame runs in this loop, so the object is only marked for destruction. Fruits() skips
        // it from then on, and the list does not fill up with fruits already counted.
        Engine::Destroy(Fruits().back()->GetGameObject());
    }
    // Half of 600 is 300. The standard deviation of such a count is about 12, so a margin of 50 is
    // roughly four of them.
    EXPECT_NEAR(askedCount, kSpawns / 2, 50);
    for (int e = 0; e < int(Game().fruits.size()); ++e) {
        if (e == Game().CurrentTargetFruit) continue;
        EXPECT_GT(others[size_t(TypeOf(e))], 30) << "entry " << e;
    }
}

TEST_F(OrchardHarvestTest, TheFourthCatchShowsAndSaysTheNameThenAsksForAnotherFruitAfterTheClipAndOneAndAHalfSeconds) {
    EnterAndPlay();
    const int first = Game().CurrentTargetFruit;
    // A copy of the first round's entry, needed for its sprite and clip after CurrentTargetFruit
    // has moved on.
    const Fruit asked = Game().fruits[size_t(first)];
    for (int i = 1; i <= 3; ++i) {
        DropOnBasket(Asked());
        // Each right catch brings 2 points and a quarter of the bar: 2, 4, 6 points and 0.25, 0.5,
        // 0.75.
        EXPECT_EQ(Game().Score, 2 * i);
        EXPECT_FLOAT_EQ(Progress(), float(i) / 4.0f);
    }
    EXPECT_EQ(Heard("Collect"), 3u);
    EXPECT_TRUE(Game().isPlaying);

    RunFor(3.0);  // a fruit falls meanwhile
    // Picked before the fourth catch, so that there is a fruit in mid-air when play stops. The
    // assertion guards the later use of the pointer.
    OHItem* falling = Fruits().empty() ? nullptr : Fruits().front();
    ASSERT_NE(falling, nullptr);
    DropOnBasket(Asked());
    EXPECT_EQ(Game().Score, 8);
    EXPECT_FLOAT_EQ(Progress(), 1.0f);
    EXPECT_FALSE(Game().isPlaying) << "play stands still while the name shows";
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel/FruitName"));
    EXPECT_EQ(Game().FruitNameDisplayImage.Get()->Sprite(), asked.FruitNameSprite);
    EXPECT_EQ(Heard(asked.FruitAudio->Name()), 1u);
    const Engine::Vector3 at = falling->GetTransform()->Position();
    RunFor(0.5);
    EXPECT_EQ(falling->GetTransform()->Position(), at);
    // The 5 s under the open settings must not count towards the time for which the name is shown.
    Game().SetBtnOnClick(true);  // a pause meanwhile holds the name up, and closing it resumes nothing early
    RunFor(5.0);
    Game().SetBtnOnClick(false);
    EXPECT_FALSE(Game().isPlaying);

    // The name stays for the clip's length plus 1.5 s. Half a second has already run, and this
    // stops 0.1 s short: with a clip of 1 s, 0.5 + 1.9 = 2.4 of 2.5 s. The next 0.2 s then cross
    // the end.
    RunFor(asked.FruitAudio->Length() + 1.5 - 0.5 - 0.1);
    EXPECT_FALSE(Game().isPlaying);
    RunFor(0.2);
    EXPECT_TRUE(Game().isPlaying);
    EXPECT_NE(Game().CurrentTargetFruit, first) << "a different fruit is asked for";
    EXPECT_FLOAT_EQ(Progress(), 0.0f);
    EXPECT_EQ(Game().CollectedCount, 0);
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel/FruitName"));
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Basket/WordLabel"),
              Game().fruits[size_t(Game().CurrentTargetFruit)].FruitName);
}

TEST_F(OrchardHarvestTest, EachWrongCatchCostsALifeAndTheThirdEndsTheGameWithTheBest) {
    // Lower than the 8 points reached below, so the end of the game has to replace it.
    Preferences().SetInt("OHHistoryScore", 5);
    EnterAndPlay();
    for (int i = 0; i < 4; ++i) DropOnBasket(Asked());  // 8 points; the round's pause follows
    // Long enough for the clip and the 1.5 s after it; the assertion that follows confirms that
    // play has resumed.
    RunFor(5.0);
    ASSERT_TRUE(Game().isPlaying);
    RunFor(2.0);
    for (int lives = 2; lives >= 0; --lives) {
        // Other() is worked out anew for each drop, because the fruit asked for has changed since
        // the first round.
        DropOnBasket(Other());
        EXPECT_EQ(Game().Health, lives);
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Health"), std::to_string(lives));
    }
    EXPECT_EQ(Heard("Wrong"), 3u);
    EXPECT_EQ(Game().Score, 8) << "a wrong catch costs no points";
    EXPECT_TRUE(Game().IsOver());
    EXPECT_FALSE(Game().isPlaying);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "8");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：8");
    EXPECT_EQ(Preferences().GetInt("OHHistoryScore", 0), 8);
    EXPECT_EQ(Heard("GameOver"), 1u);
    // The end clears the list itself; no further frames are run before this check.
    EXPECT_TRUE(Fruits().empty()) << "the fruits still falling go with the end";
    RunFor(10.0);
    EXPECT_TRUE(Fruits().empty()) << "nothing spawns after the end";

    // Opening and closing the settings normally resumes play, so the manager has to remember that
    // the game is over.
    Game().SetBtnOnClick(true);
    Game().SetBtnOnClick(false);
    EXPECT_FALSE(Game().isPlaying) << "closing the settings after the end resumes nothing";
    RunFor(10.0);
    EXPECT_TRUE(Fruits().empty());
}

TEST_F(OrchardHarvestTest, AFallenAskedForFruitCostsAPointButNeverBelowZeroAndAFallenOtherCostsNothing) {
    EnterAndPlay();
    // A random fruit falling past the basket could cost a point, and one falling into it could
    // change score or lives.
    Game().SpawnRoutine.Stop();  // only the fruits made here fall
    DropOnBasket(Asked());
    ASSERT_EQ(Game().Score, 2);
    struct Case {
        const char* name;
        bool asked;
        int scoreAfter;
    };
    // The score goes 2, 2, 1, 0, 0: the other fruit costs nothing, then each asked-for one takes a
    // point until 0 holds.
    const Case cases[] = {
        {"another fruit", false, 2}, {"the asked-for one", true, 1}, {"again", true, 0}, {"at 0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().SpawnFruit();
        OHItem* fruit = Fruits().back();
        fruit->fruitType = c.asked ? Asked() : Other();
        // The fruit is destroyed while time runs, so a raw pointer could not be asked afterwards;
        // the handle can tell that the object is gone.
        Engine::Handle<Engine::GameObject> handle(fruit->GetGameObject());
        Engine::Vector3 p = fruit->GetTransform()->LocalPosition();
        p.x = 500.0f;  // away from the basket
        fruit->GetTransform()->SetLocalPosition(p);
        // At 200 units a second this allows for a fall of 4400 units.
        RunFor(22.0);  // from 300 above the panel to a screen height below the bottom
        EXPECT_FALSE(handle.Alive());
        EXPECT_EQ(Game().Score, c.scoreAfter);
    }
    EXPECT_EQ(Game().Health, 3);
}

TEST_F(OrchardHarvestTest, TheBasketFollowsTheHeldPointerWithoutPassingItAndStaysInsideItsParent) {
    EnterAndPlay();
    OHBasket& basket = *Game().Basket.Get();
    const float fixedY = basket.GetTransform()->LocalPosition().y;
    // The parent is 1080 wide and the basket 280, so its centre can go 400 to either side before
    // an edge leaves the parent.
    const float limit = (1080.0f - 280.0f) / 2.0f;
    auto& input = Rt().GetInput();
    const Engine::Vector2 start = Ui().ScreenCenterOf(kBasket);

    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, start + Engine::Vector2{30.0f, 0.0f});
    RunFrames(5);  // 500 units a second: 10 a frame, so the 30 are covered in three frames and never passed
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().y, fixedY);

    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, {1075.0f, 300.0f});
    RunFrames(1);
    // One more frame adds 10 units to the 30 already covered, which shows that the basket moves at
    // its speed and doesn't jump to the pointer.
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().x, 40.0f);
    // The remaining 360 units take 0.72 s, so the basket has long come to rest at the limit.
    RunFor(3.0);
    // The target itself is clamped, not just the basket's position.
    EXPECT_FLOAT_EQ(basket.targetX, limit) << "the target is held inside the parent";
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().x, limit);
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().y, fixedY);

    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, {5.0f, 300.0f});
    RunFrames(3);
    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, {5.0f, 300.0f});
    RunFrames(1);
    const float released = basket.GetTransform()->LocalPosition().x;
    // Three frames of 10 units to the left: 400 becomes 370, and the frame of the release adds no
    // movement.
    EXPECT_FLOAT_EQ(released, limit - 30.0f) << "three frames held";
    // With a target still being followed, the basket would move up to 500 units in this second.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(basket.GetTransform()->LocalPosition().x, released) << "it stops with the release";
    EXPECT_FALSE(basket.isMoving);
}

TEST_F(OrchardHarvestTest, PauseFreezesFruitsAndSpawningAndClosingStartsOneFreshSpawnRoutine) {
    EnterAndPlay();
    RunFor(3.05);
    ASSERT_FALSE(Fruits().empty());
    OHItem* fruit = Fruits().front();
    ASSERT_TRUE(Ui().Click(kPause));
    EXPECT_FALSE(Game().isPlaying);
    // The routine is stopped, not merely held up, so closing the settings has to start a new one.
    EXPECT_FALSE(Game().SpawnRoutine.IsRunning());
    const size_t count = Fruits().size();
    const Engine::Vector3 at = fruit->GetTransform()->Position();
    // Well over the longest gap between two fruits, so an unchanged count means that nothing
    // spawned.
    RunFor(10.0);
    EXPECT_EQ(fruit->GetTransform()->Position(), at);
    EXPECT_EQ(Fruits().size(), count);

    ASSERT_TRUE(Ui().Click(kResume));
    EXPECT_TRUE(Game().isPlaying);
    EXPECT_TRUE(Game().SpawnRoutine.IsRunning());
    // Pause and resume over and over: still one routine, so no more than one fruit per second ever comes.
    for (int i = 0; i < 5; ++i) {
        Game().SetBtnOnClick(true);
        Game().SetBtnOnClick(false);
    }
    // Removes the fruits that are already falling, so the count below covers only those spawned in
    // the next 9 s. Handles of fruits already gone give null.
    for (auto& h : Game().ActiveFruits) {
        if (h.Get()) Engine::Destroy(h.Get());
    }
    RunFrames(1);
    RunFor(9.0);  // none of them reaches the basket yet
    // The gap between fruits is 1 to 3 s, so one routine brings between 3 and 9 in 9 s. Routines
    // left over from the earlier resumes would add their own and push the count up.
    EXPECT_LE(Fruits().size(), 9u);
    EXPECT_GE(Fruits().size(), 3u);
}

TEST_F(OrchardHarvestTest, ReloadsGoStraightToTheGuideOrBackToTheStartPanel) {
    EnterAndPlay();
    // The argument says whether the reloaded scene begins at the start panel. With false it opens
    // the guide, where play still waits for the button.
    Game().HomeBtnOnClick(false);
    // Gives the reload a few frames to finish before the new scene is looked at.
    RunFrames(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/GuidePanel"));
    EXPECT_FALSE(Game().isPlaying);

    Game().HomeBtnOnClick(true);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_FALSE(Ui().Shown("UICanvas/GuidePanel"));
}

// Needs no scene, since the mapping is a static function. Only case is ignored, not spaces: "pear
// " with its trailing space is unknown and becomes an apple, so a caller can't tell an unknown
// name from a real apple.
TEST(OrchardFruitNames, MapThroughTheirLowerCaseFormAndAnyOtherNameIsAnApple) {
    const std::vector<std::pair<const char*, FruitType>> cases{{"apple", FruitType::Apple},
                                                               {"BANANA", FruitType::Banana},
                                                               {"Grape", FruitType::Grape},
                                                               {"lemon", FruitType::Lemon},
                                                               {"oRANGE", FruitType::Orange},
                                                               {"Peach", FruitType::Peach},
                                                               {"Pear", FruitType::Pear},
                                                               {"PineApple", FruitType::Pineapple},
                                                               {"pitaya", FruitType::Pitaya},
                                                               {"StarFruit", FruitType::Starfruit},
                                                               {"Strawberry", FruitType::Strawberry},
                                                               {"WATERMELON", FruitType::Watermelon},
                                                               {"cherry", FruitType::Apple},
                                                               {"", FruitType::Apple},
                                                               {"pear ", FruitType::Apple}};
    for (const auto& [name, type] : cases) EXPECT_EQ(OHGameManager::GetFruitTypeByName(name), type) << name;
}

}  // namespace
}  // namespace Lumora::Testing
