/*
 * Plays Snowflake Factory with a simulated pointer in world space: sixteen snowflakes are dealt,
 * and the two shown in the centre must be dragged there. A test deals by the start button or by
 * InitGameItem, then presses, moves and releases, reading IsRange to tell targets from the rest.
 * Entering the centre is what scores, not letting go: a target adds 1 and a wrong snowflake takes
 * 1 from a starting score of 5. Finding both targets brings a new deal, while a score of 0 or the
 * end of the minute closes the game.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFCenterItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactoryScenes.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/WorldPointer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kOver = "UICanvas/GameOverPanel";
constexpr const char* kScore = "UICanvas/GamePanel/TopBar/Score";

// Compares the four channels exactly, alpha included. That works because the tests expect the
// colour constants themselves and not computed values.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SnowflakeFactoryTest : public SceneTest {
protected:
    SnowflakeFactoryTest() : SceneTest({.Physics2D = true, .Register = RegisterSnowflakeFactoryScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // The fixed seed makes the deals and the centre's colours repeat from run to run.
        Engine::Random::Seed(21);
    }

    // Searches for the manager on each call, so it finds the new one after LoadScene. A reference
    // taken before a reload must not be kept.
    static SFGameManager& Game() { return *Engine::FindObjectOfType<SFGameManager>(); }
    static SFMoveItem& Item(int i) { return *Game().SFMoveItems[size_t(i)].Get(); }
    // Lists the target indices in rising order, so the first is the one from the lower half. A
    // found target clears IsRange and drops out, so take the list before dragging.
    static std::vector<int> Targets() {
        std::vector<int> out;
        for (int i = 0; i < SFGameManager::kItems; ++i)
            if (Item(i).IsRange) out.push_back(i);
        return out;
    }
    // Gives the first snowflake that is not a target. Sixteen items with two targets leave
    // fourteen to choose from, so after a deal -1 does not come up.
    static int NonTarget() {
        for (int i = 0; i < SFGameManager::kItems; ++i)
            if (!Item(i).IsRange) return i;
        return -1;
    }

    void EnterAndDeal() {
        Enter(SnowflakeFactoryScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
    }

    void Press(int i) { Pointer().Press(Item(i).GetTransform()->Position()); }
    void MoveTo(Engine::Vector3 world) { Pointer().MoveTo(world); }
    void Release(Engine::Vector3 world) { Pointer().Release(world); }
    // A new pointer is made for each step, so nothing can be kept in it between press, move and
    // release; the drag lives in the runtime and the game.
    WorldPointer Pointer() { return WorldPointer(Rt()); }

    // Pressed, carried onto the centre, let go there.
    void DragIntoCentre(int i) {
        Press(i);
        MoveTo({0.0f, 0.0f, 0.0f});
        Release({0.0f, 0.0f, 0.0f});
    }
};

TEST_F(SnowflakeFactoryTest, ADealShowsSixteenDistinctRedOrBlueSnowflakesAndOneTargetPerHalfInTheCentre) {
    Enter(SnowflakeFactoryScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_EQ(Game().Score, 5);
    EXPECT_EQ(Ui().TextOf(kScore), "5");
    // Kept across the deals, while the set of pictures below starts empty for each one.
    std::set<const void*> seenColours;
    for (int deal = 0; deal < 20; ++deal) {
        SCOPED_TRACE(deal);
        // Deals straight from the manager, so many deals can be checked without playing them
        // through.
        Game().InitGameItem();
        std::set<const void*> pictures;
        for (int i = 0; i < SFGameManager::kItems; ++i) {
            const Engine::SpriteRenderer* sprite = Item(i).Sprite.Get();
            EXPECT_TRUE(Item(i).GetGameObject()->ActiveSelf());
            pictures.insert(sprite->Sprite().get());
            EXPECT_TRUE(SameColor(sprite->Color(), CourseGame::kRed) || SameColor(sprite->Color(), CourseGame::kBlue));
        }
        EXPECT_EQ(pictures.size(), 16u);
        // A missing sprite would count as one of the sixteen distinct entries, so null is ruled
        // out on its own.
        EXPECT_EQ(pictures.count(nullptr), 0u);
        const std::vector<int> targets = Targets();
        ASSERT_EQ(targets.size(), 2u);
        // One target must come from items 0 to 7 and the other from 8 to 15; the centre's top
        // shows the first and its lower part the second.
        EXPECT_LT(targets[0], 8);
        EXPECT_GE(targets[1], 8);
        const SFCenterItem& centre = *Game().CenterItem.Get();
        EXPECT_EQ(centre.TopSprite.Get()->Sprite(), Item(targets[0]).Sprite.Get()->Sprite());
        EXPECT_EQ(centre.DownSprite.Get()->Sprite(), Item(targets[1]).Sprite.Get()->Sprite());
        const bool topRed = SameColor(centre.TopSprite.Get()->Color(), CourseGame::kRed);
        EXPECT_TRUE(SameColor(centre.DownSprite.Get()->Color(), topRed ? CourseGame::kBlue : CourseGame::kRed));
        // The addresses of the two colour constants serve as markers for which colour was on top.
        seenColours.insert(topRed ? &CourseGame::kRed : &CourseGame::kBlue);
    }
    // With a fair coin, 20 deals of one colour have a chance of about 2 in a million, and the seed
    // keeps the outcome the same on each run.
    EXPECT_EQ(seenColours.size(), 2u) << "the centre's colours come by a coin";
}

TEST_F(SnowflakeFactoryTest, BothTargetsScoreTwoInAllAndBringANewDeal) {
    EnterAndDeal();
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    const std::vector<int> targets = Targets();
    ASSERT_EQ(targets.size(), 2u);
    // Read before the drag, because a found snowflake has to be back at exactly this place for the
    // next deal.
    const Engine::Vector3 home = Item(targets[0]).GetTransform()->Position();

    Press(targets[0]);
    EXPECT_TRUE(Game().IsMouseInput);
    MoveTo({0.0f, 0.0f, 0.0f});
    // Checked before the release, which shows that the entry alone completes the find.
    EXPECT_FALSE(Item(targets[0]).GetGameObject()->ActiveSelf()) << "a found target goes";
    EXPECT_FALSE(Item(targets[0]).IsRange);
    EXPECT_EQ(Item(targets[0]).GetTransform()->Position(), home);
    EXPECT_FALSE(Game().IsMouseInput) << "the drag ends in the centre";
    EXPECT_EQ(Game().Score, 6);
    EXPECT_EQ(Heard("Right"), 1u);
    Release({0.0f, 0.0f, 0.0f});

    DragIntoCentre(targets[1]);
    // 5 + 1 + 1 = 7: the new deal keeps the score instead of setting it back to 5.
    EXPECT_EQ(Game().Score, 7);
    EXPECT_EQ(Ui().TextOf(kScore), "7");
    EXPECT_EQ(Heard("Win"), 1u);
    EXPECT_EQ(Heard("Right"), 1u) << "the last target sounds the win instead";
    ASSERT_EQ(Targets().size(), 2u) << "a new deal";
    // The two found snowflakes were hidden, so the new deal has to switch them on again.
    for (int i = 0; i < SFGameManager::kItems; ++i) EXPECT_TRUE(Item(i).GetGameObject()->ActiveSelf());
}

TEST_F(SnowflakeFactoryTest, AWrongSnowflakeCostsOncePerEntryStaysUnderThePointerAndTheFifthEndsTheGame) {
    EnterAndDeal();
    const int wrong = NonTarget();
    Press(wrong);
    MoveTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Game().Score, 4);
    EXPECT_EQ(Heard("Wrong"), 1u);
    EXPECT_TRUE(Game().IsMouseInput) << "it stays under the pointer";
    // A small shift that stays within the centre: the snowflake follows the pointer, yet this is
    // no new entry and costs nothing more.
    MoveTo({0.3f, 0.2f, 0.0f});
    RunFor(0.5);
    EXPECT_EQ(Game().Score, 4) << "held over the centre it costs once";
    const Engine::Vector3 at = Item(wrong).GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.3f, 0.01f);
    EXPECT_NEAR(at.y, 0.2f, 0.01f);

    for (int entry = 2; entry <= 5; ++entry) {
        // Carrying it out to y = 5 leaves the centre, so the move back counts as a new entry.
        // Entry 2 leaves 3 points and entry 5 leaves 0.
        MoveTo({0.0f, 5.0f, 0.0f});
        MoveTo({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Game().Score, 5 - entry) << entry;
    }
    EXPECT_TRUE(Ui().IsVisible(kOver));
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：0");
    // The snowflake is still held when the game ends, so one more entry is tried to see that the
    // score does not drop below 0.
    MoveTo({0.0f, 5.0f, 0.0f});
    MoveTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Game().Score, 0) << "held at 0 after the end";
    Release({0.0f, 0.0f, 0.0f});
}

TEST_F(SnowflakeFactoryTest, LettingGoAnywhereButTheCentrePutsASnowflakeBack) {
    EnterAndDeal();
    const int wrong = NonTarget();
    const Engine::Vector3 home = Item(wrong).GetTransform()->Position();
    Press(wrong);
    // This spot is one unit off in both directions and outside the centre, so the release there
    // neither scores nor costs.
    MoveTo({home.x + 1.0f, home.y - 1.0f, 0.0f});
    EXPECT_NEAR(Item(wrong).GetTransform()->Position().x, home.x + 1.0f, 0.01f);
    Release({home.x + 1.0f, home.y - 1.0f, 0.0f});
    // Compared exactly, as the snowflake must return to its stored place and not just near it.
    EXPECT_EQ(Item(wrong).GetTransform()->Position(), home);
    EXPECT_FALSE(Game().IsMouseInput);
    EXPECT_EQ(Game().Score, 5);
}

TEST_F(SnowflakeFactoryTest, TheMinuteRunsOnlyInPlayAndEndsTheGame) {
    Enter(SnowflakeFactoryScenes::kMain);
    RunFor(5.0);
    // Exact equality holds because nothing has been taken off the clock yet.
    EXPECT_EQ(Game().RemainingTime, 60.0f) << "no clock on the start panel";
    ASSERT_TRUE(Ui().Click(kStart));
    RunFor(10.0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/TextTime"), "50");

    ASSERT_TRUE(Ui().Click(kPause));
    const float left = Game().RemainingTime;
    RunFor(20.0);
    EXPECT_EQ(Game().RemainingTime, left);
    // A snowflake takes no press while the settings panel is up.
    const int i = NonTarget();
    const Engine::Vector3 home = Item(i).GetTransform()->Position();
    // Aims at the snowflake's world position behind the panel; the drag that follows must neither
    // move it nor cost a point.
    Press(i);
    MoveTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Item(i).GetTransform()->Position(), home);
    EXPECT_EQ(Game().Score, 5);
    Release({0.0f, 0.0f, 0.0f});

    ASSERT_TRUE(Ui().Click(kResume));
    // Stops 0.1 s short of the end, and the next 0.2 s crosses it, so the game is shown to close
    // at the minute and not earlier.
    RunFor(left - 0.1f);
    EXPECT_FALSE(Ui().IsVisible(kOver));
    RunFor(0.2);
    EXPECT_TRUE(Ui().IsVisible(kOver));
    // The last frame may overshoot, so an exact 0 means that the remaining time is held there.
    EXPECT_EQ(Game().RemainingTime, 0.0f);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/TextTime"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "5");
}

TEST_F(SnowflakeFactoryTest, RestartDealsStraightAwayUntilHomeBringsBackTheStartPanel) {
    EnterAndDeal();
    // False makes the new scene skip the start panel and deal by itself, which the two targets
    // below confirm.
    Game().LoadScene(false);
    RunFrames(3);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_EQ(Targets().size(), 2u);
    EXPECT_EQ(Game().Score, 5);
    // A second reload with false shows that the first did not use the flag up.
    Game().LoadScene(false);
    RunFrames(3);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel")) << "the flag holds for every reload";

    Game().LoadScene(true);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    // Back on the start panel nothing is dealt until Start is clicked, so no snowflake is marked
    // as a target.
    EXPECT_TRUE(Targets().empty());
}

}  // namespace
}  // namespace Lumora::Testing
