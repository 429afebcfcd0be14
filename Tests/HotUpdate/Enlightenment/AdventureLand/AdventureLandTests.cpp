/*
 * Plays the side-scrolling catch-and-dodge game in a loaded scene, covering items, swipes, jumps,
 * hits, scoring, pause and reloads. The fixture goes through the start and guidance panels, then
 * stops the spawn routine so that a test decides which items come and when. Spawn makes an item
 * through the manager with scripted random draws, Meet puts it on the character, and Swipe feeds
 * touches to the input. Results are read from the manager, the character's fields and flags, the
 * UI texts and the sounds heard. Times and distances are checked against the game's own speeds, so
 * changing a tween or an item's speed means changing the numbers here.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALItem.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"
#include "HotUpdate/Enlightenment/AdventureLand/AdventureLandScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kGo = "UICanvas/GuidancePanel/Box/BtnGo";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kLives = "UICanvas/GamePanel/TopBar/Health";
// Somewhere on the play field with nothing to tap, in screen pixels.
constexpr Engine::Vector2 kField{540.0f, 1100.0f};

using Player = ALPlayerController;

class AdventureLandTest : public SceneTest {
protected:
    AdventureLandTest() : SceneTest({.Physics2D = true, .Register = RegisterAdventureLandScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Engine::Random::Seed(9);
    }

    static ALGameManager& Game() { return *ALGameManager::Instance.Get(); }
    static Player& Hero() { return *Game().alPlayer.Get(); }
    // This is the anchored position, the units in which the 150 of a jump and the 100 of a knock
    // are measured.
    static Engine::Vector2 HeroAt() { return UiKit::RectOf(&Hero())->AnchoredPosition(); }

    // Two clicks are needed, since play begins with the guidance panel's button and not with the
    // start button. Tests of the real spawn timing cannot use this helper, because it stops the
    // routine.
    void EnterAndPlay() {
        Enter(AdventureLandScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
        ASSERT_TRUE(Ui().Click(kGo));
        ASSERT_TRUE(Game().isPlaying);
        Game().currRoutine.Stop();  // only the items a test makes come
    }
    // An item as the spawn routine makes it, at the upper or lower point, a tone (the first) or a bomb.
    static ALItem* Spawn(bool upper, bool tone) {
        // The draws are used in the order pushed: the first picks the point, the second the kind.
        // 0.75 and 0.25 lie well inside the two halves, so {0.75, 0.25} gives an upper tone and
        // {0.25, 0.75} a lower bomb.
        Engine::Random::PushScripted({upper ? 0.75 : 0.25, tone ? 0.25 : 0.75});
        // Only a tone takes a third draw, for which tone it is. Pushed for a bomb as well, it
        // would be left over and upset the next Spawn.
        if (tone) Engine::Random::PushScripted(0.0);
        Game().SpawnItem();
        return Game().activeItems.back().Get()->GetComponent<ALItem>();
    }
    // The item put where the character is: they touch at the next fixed step.
    void Meet(ALItem* item) {
        item->GetTransform()->SetPosition(Hero().GetTransform()->Position());
        RunFrames(2);
    }
    // One step runs after each touch event. With the default three moves, a delta of 300 up goes
    // through 100, 200 and 300 and is released at 300, five steps in all. A zero delta makes a
    // tap.
    void Swipe(Engine::Vector2 delta, int moves = 3) {
        auto& input = Rt().GetInput();
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, kField);
        Step();
        for (int i = 1; i <= moves; ++i) {
            input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, kField + delta * (float(i) / float(moves)));
            Step();
        }
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, kField + delta);
        Step();
    }
};

TEST_F(AdventureLandTest, PlayOpensTheGuidanceAndItemsComeOnlyAfterItsButtonEveryOneToThreeSeconds) {
    Enter(AdventureLandScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_EQ(Hero().currentHealth, 3);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/GuidancePanel"));
    EXPECT_EQ(Heard("Start"), 1u);
    EXPECT_EQ(Ui().TextOf(kLives), "3");
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "0");
    RunFor(5.0);
    EXPECT_TRUE(Game().activeItems.empty()) << "nothing comes on the guidance panel";
    EXPECT_FALSE(Game().isPlaying);

    ASSERT_TRUE(Ui().Click(kGo));
    EXPECT_FALSE(Ui().Shown("UICanvas/GuidancePanel"));
    // The shortest wait is one second, so nothing may have come after 0.95 s.
    RunFor(0.95);
    EXPECT_TRUE(Game().activeItems.empty());
    // Now 10.05 s have passed since the button. Waits of three seconds give 3 items (at 3, 6 and 9
    // s) and waits of one second give 10. An item takes about 17 s to leave, so none has dropped
    // out of the count.
    RunFor(9.1);
    EXPECT_GE(Game().activeItems.size(), 3u);
    EXPECT_LE(Game().activeItems.size(), 10u);
}

TEST_F(AdventureLandTest, ItemsComeInAtEitherPointAsATonePictureOrASmallerBombAndSlideLeftUntilFarOffTheLeft) {
    EnterAndPlay();
    struct Case {
        bool upper;
        bool tone;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.upper ? "upper " : "lower ") + (c.tone ? "tone" : "bomb"));
        ALItem* item = Spawn(c.upper, c.tone);
        const Engine::Transform* point = (c.upper ? Game().upperSpawnPoint : Game().lowerSpawnPoint).Get();
        // Compared before any step runs, as the item starts to slide once time passes.
        EXPECT_EQ(item->GetTransform()->Position(), point->Position());
        EXPECT_EQ(item->itemType, c.tone ? ALItem::ItemType::Tone : ALItem::ItemType::Bomb);
        EXPECT_EQ(item->ToneSprite, c.tone ? Game().tones[0].ToneSprite : Game().BombSprite);
        EXPECT_EQ(item->ItemClip, c.tone ? Game().tones[0].ToneClip : Game().BombClip);
        EXPECT_EQ(item->GetComponent<Engine::Image>()->Sprite(), item->ToneSprite);
        EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, c.tone ? 1.0f : 0.75f);
        Engine::Destroy(item->GetGameObject());
    }
    RunFrames(1);

    ALItem* item = Spawn(true, true);
    // The raw pointer cannot be asked whether its object still exists, so a handle is taken while
    // the item is alive.
    Engine::Handle<Engine::GameObject> handle(item->GetGameObject());
    const float x0 = item->GetTransform()->LocalPosition().x;
    RunFor(1.0);
    EXPECT_NEAR(x0 - item->GetTransform()->LocalPosition().x, 200.0f, 5.0f) << "200 units a second";
    RunFor(10.0);  // 640 right of the centre to 2 screen widths left of the screen: about 17 s
    EXPECT_TRUE(handle.Alive());
    // 11 s have passed by the check above, short of the 17 s the way out takes; these 8 s make it
    // 19.
    RunFor(8.0);
    EXPECT_FALSE(handle.Alive());
}

TEST_F(AdventureLandTest, OnlyAnUpwardSwipeOfMoreThanFiftyPixelsJumpsAndASwipeDuringAJumpDoesNothing) {
    EnterAndPlay();
    struct Case {
        const char* name;
        Engine::Vector2 delta;
        bool jumps;
    };
    // Only the upward part of the swipe counts, and it has to be more than 50: 50 fails and 51
    // passes, 200 sideways with 20 up fails, and 300 up passes although it also goes 150 to the
    // left.
    const Case cases[] = {
        {"a tap", {0.0f, 0.0f}, false},       {"50 up", {0.0f, 50.0f}, false},
        {"120 down", {0.0f, -120.0f}, false}, {"200 sideways", {200.0f, 20.0f}, false},
        {"51 up", {0.0f, 51.0f}, true},       {"300 up and aslant", {-150.0f, 300.0f}, true},
    };
    const float ground = HeroAt().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swipe(c.delta);
        EXPECT_EQ(Hero().isJumping, c.jumps);
        if (!c.jumps) continue;
        RunFor(0.2);
        EXPECT_TRUE(Hero().Flag(Player::kIsJumping));
        const float high = HeroAt().y;
        EXPECT_GT(high, ground + 100.0f);
        Swipe({0.0f, 300.0f});  // in the air: nothing
        RunFor(0.05);
        // A jump peaks at 150 and `high` is already more than 100 above the ground, so the first
        // rise has less than 50 left. Anything higher would be a second jump.
        EXPECT_LE(HeroAt().y, high + 50.0f) << "no second rise from mid-air";
        RunFor(1.0);
        EXPECT_FALSE(Hero().isJumping) << "back on the brick";
        EXPECT_FALSE(Hero().Flag(Player::kIsJumping));
        EXPECT_FLOAT_EQ(HeroAt().y, ground);
    }
    // Two of the cases jump; the swipes made in mid-air add no sound.
    EXPECT_EQ(Heard("Jump"), 2u);
}

TEST_F(AdventureLandTest, ABombComingLowMeetsAStandingCharacterAndAJumpClearsItAToneComingHighOnlyAJumpReaches) {
    struct Case {
        const char* name;
        bool upper;
        bool jump;
        bool meets;
    };
    const Case cases[] = {{"low, standing", false, false, true},
                          {"low, jumped", false, true, false},
                          {"high, standing", true, false, false},
                          {"high, jumped", true, true, true}};
    EnterAndPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point also sets the kind here: high items are tones and low ones bombs. A meeting
        // therefore shows in the score or in the health.
        ALItem* item = Spawn(c.upper, c.upper);
        Engine::Handle<Engine::GameObject> handle(item->GetGameObject());
        // Seconds until the item is level with the character, worked out anew for each case
        // because the first bomb knocks the character 100 to the left. At 200 units a second that
        // makes the next item arrive half a second later.
        const float crossing = (item->GetTransform()->LocalPosition().x - HeroAt().x) / item->speed;
        // The swipe's release (four frames after its press) starts the jump, which is highest over the middle of its
        // time in the air above a low item, about 0.3 s after it starts: then the item goes under.
        RunFor(crossing - 0.3 - 0.08);
        if (c.jump) Swipe({0.0f, 200.0f});
        RunFor(2.0);
        EXPECT_EQ(!handle.Alive(), c.meets);
        if (handle.Alive()) Engine::Destroy(handle.Get());
        // Lets a knock or a jump finish, so that the next case starts from the ground.
        RunFor(0.5);
    }
    // One tone was caught and one bomb met: 10 points, and 3 - 1 = 2 lives.
    EXPECT_EQ(Game().score, 10);
    EXPECT_EQ(Hero().currentHealth, 2);
}

TEST_F(AdventureLandTest, AJumpRisesOneFiftyInAQuarterSecondAndIsBackOnTheGroundAfterThirtyFiveHundredthsMore) {
    EnterAndPlay();
    const float ground = HeroAt().y;
    // Called directly, so the frames of a swipe do not blur the times measured below.
    Hero().JumpWithTween();
    RunFor(0.25);
    EXPECT_NEAR(HeroAt().y, ground + 150.0f, 1.0f);
    // Half of the 0.35 s descent. A quadratic ease-in has covered 0.5 * 0.5 = 0.25 of the way by
    // then, 37.5 of the 150, which leaves the character about 112.5 above the ground.
    RunFor(0.175);
    // Ease-in on the way down: halfway through its time it has come down a quarter of the way (give or take the
    // frame the tween starts on), not half.
    EXPECT_NEAR(HeroAt().y, ground + 150.0f - 150.0f * 0.25f, 10.0f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(HeroAt().y, ground);
    EXPECT_FALSE(Hero().isJumping);
}

TEST_F(AdventureLandTest, ACaughtToneScoresTenAndSoundsThePickUpFirstAndItsToneAfterTheTonesLength) {
    EnterAndPlay();
    ALItem* tone = Spawn(false, true);
    // Name and length are copied now because the item is destroyed when it is caught.
    const std::string clip = tone->ItemClip->Name();
    const double length = tone->ItemClip->Length();
    Engine::Handle<Engine::GameObject> handle(tone->GetGameObject());
    Meet(tone);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(Game().score, 10);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "10");
    EXPECT_EQ(Heard("GetItem"), 1u);
    EXPECT_EQ(Heard(clip), 0u);
    // Stops 0.1 s short of the tone's length, less the two frames Meet ran. The 0.15 s that follow
    // carry the time past it.
    RunFor(length - 0.1);
    EXPECT_EQ(Heard(clip), 0u);
    RunFor(0.15);
    EXPECT_EQ(Heard(clip), 1u);
    EXPECT_EQ(Hero().currentHealth, 3);
}

TEST_F(AdventureLandTest, EachBombCostsALifeAndKnocksTheCharacterAHundredFurtherLeftAndTheThirdEndsTheGame) {
    // A stored best of 5 lies below the 10 points scored here, so the end has to replace it.
    Preferences().SetInt("ALHistoryScore", 5);
    EnterAndPlay();
    Meet(Spawn(true, true));  // 10 points
    const float x0 = HeroAt().x;
    for (int bomb = 1; bomb <= 3; ++bomb) {
        SCOPED_TRACE(bomb);
        Meet(Spawn(false, false));
        EXPECT_EQ(Hero().currentHealth, 3 - bomb);
        EXPECT_EQ(Ui().TextOf(kLives), std::to_string(3 - bomb));
        EXPECT_EQ(Heard("Boom"), size_t(bomb));
        EXPECT_TRUE(Hero().Flag(Player::kIsDizziness));
        // Long enough for the knock to finish. The distances add up from x0: 100, 200 and 300 to
        // the left after the three bombs.
        RunFor(0.7);
        EXPECT_NEAR(HeroAt().x, x0 - 100.0f * float(bomb), 0.5f);
        EXPECT_FALSE(Hero().Flag(Player::kIsDizziness)) << "dizzy only while knocked back";
    }
    EXPECT_FALSE(Game().isGameActive);
    EXPECT_FALSE(Game().isPlaying);
    EXPECT_TRUE(Hero().Flag(Player::kIsFalling));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "10");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：10");
    EXPECT_EQ(Preferences().GetInt("ALHistoryScore", 0), 10);

    // The end stops play once: what still touches the character neither hurts nor scores, and nothing comes.
    Meet(Spawn(false, false));
    Meet(Spawn(false, true));
    EXPECT_EQ(Hero().currentHealth, 0);
    EXPECT_EQ(Game().score, 10);
    Game().SetBtnOnClick(true);
    Game().SetBtnOnClick(false);
    EXPECT_FALSE(Game().isPlaying) << "closing the settings after the end resumes nothing";
    // EnterAndPlay stopped the spawn routine, so a growing list would mean that closing the
    // settings had started it again. The two items just met may still be in the list, which is why
    // the size is compared and not expected to be 0.
    const size_t items = Game().activeItems.size();
    RunFor(10.0);
    EXPECT_EQ(Game().activeItems.size(), items);
}

TEST_F(AdventureLandTest, TwoBombsInQuickSuccessionMoveTheCharacterTheFullTwoHundred) {
    EnterAndPlay();
    const float x0 = HeroAt().x;
    Meet(Spawn(false, false));
    // The second bomb hits while the first knock is still under way. It has to add its 100 to
    // where the first was heading: counted from the place reached so far, the total would fall
    // short of 200.
    RunFor(0.1);
    Meet(Spawn(false, false));
    RunFor(0.8);
    EXPECT_NEAR(HeroAt().x, x0 - 200.0f, 0.5f);
}

TEST_F(AdventureLandTest, ABombInMidAirEndsTheJumpAndTheCharacterFallsBackAndLandsBeforeItCanJumpAgain) {
    EnterAndPlay();
    const float ground = HeroAt().y;
    Swipe({0.0f, 200.0f});
    RunFor(0.15);
    ASSERT_GT(HeroAt().y, ground + 80.0f);
    Meet(Spawn(true, false));
    // isJumping and the kIsJumping flag part ways here. The flag goes out with the hit, while
    // isJumping stays set until the landing and so blocks a new jump in the air.
    EXPECT_TRUE(Hero().isJumping) << "still in the air";
    EXPECT_FALSE(Hero().Flag(Player::kIsJumping));
    EXPECT_TRUE(Hero().Flag(Player::kIsDizziness));
    const float knocked = HeroAt().y;
    RunFor(0.05);
    EXPECT_LE(HeroAt().y, knocked) << "the rise is over";
    Swipe({0.0f, 200.0f});
    // The swipe itself takes five steps, and the character has gone on falling during them.
    EXPECT_LT(HeroAt().y, knocked) << "no new jump in the air";

    RunFor(0.5);
    EXPECT_FLOAT_EQ(HeroAt().y, ground) << "it falls back to the ground";
    EXPECT_FALSE(Hero().isJumping) << "and lands on the brick";
    EXPECT_FALSE(Hero().Flag(Player::kIsDizziness));
    Swipe({0.0f, 200.0f});
    EXPECT_TRUE(Hero().isJumping) << "on the ground it jumps again";
}

TEST_F(AdventureLandTest, PauseStandsItemsAndSpawningStillAndClosingResumesOnlyAGameInPlay) {
    Enter(AdventureLandScenes::kMain);
    ASSERT_TRUE(Ui().Click(kStart));
    Game().SetBtnOnClick(true);
    Game().SetBtnOnClick(false);
    EXPECT_FALSE(Game().isPlaying) << "closing the settings over the guidance does not start play";
    RunFor(5.0);
    EXPECT_TRUE(Game().activeItems.empty());

    ASSERT_TRUE(Ui().Click(kGo));
    // The longest wait is three seconds, so at least one item has come by now.
    RunFor(3.05);
    ASSERT_FALSE(Game().activeItems.empty());
    ALItem* item = Game().activeItems.front().Get()->GetComponent<ALItem>();
    ASSERT_TRUE(Ui().Click(kPause));
    EXPECT_FALSE(Game().isPlaying);
    const Engine::Vector3 at = item->GetTransform()->Position();
    const size_t count = Game().activeItems.size();
    RunFor(10.0);
    EXPECT_EQ(item->GetTransform()->Position(), at);
    EXPECT_EQ(Game().activeItems.size(), count);
    Swipe({0.0f, 200.0f});
    EXPECT_FALSE(Hero().isJumping) << "no jumping while paused";

    ASSERT_TRUE(Ui().Click(kResume));
    EXPECT_TRUE(Game().isPlaying);
    // Closing the settings has to set the spawning going again as well as the items already on the
    // field.
    EXPECT_TRUE(Game().currRoutine.IsRunning());
    RunFor(0.5);
    EXPECT_LT(item->GetTransform()->Position().x, at.x);
}

TEST_F(AdventureLandTest, ReloadsGoStraightToTheGuidanceOrBackToTheStartPanel) {
    EnterAndPlay();
    Game().HomeBtnOnClick(false);
    // The reload needs a few frames. Game() looks the manager up again on each call, so no pointer
    // from the old scene is carried over.
    RunFrames(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/GuidancePanel"));
    EXPECT_FALSE(Game().isPlaying);

    Game().HomeBtnOnClick(true);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_FALSE(Ui().Shown("UICanvas/GuidancePanel"));
}

}  // namespace
}  // namespace Lumora::Testing
