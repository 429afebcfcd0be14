/*
 * Plays the wolf game from its start panel to its end and checks movement, scoring and scene
 * reloads. The usual path is to enter the scene, click start, walk the pig into the house, and
 * then place wolves by hand so that a hit, a held wolf or a lost game happens within a few frames.
 * The tests reach the objects through the manager's static instance and its handles, so a scene
 * must be entered before the accessors are used. Physics is switched on, and the random generator
 * is seeded for each test so that runs repeat.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfBulletPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSafeHouse.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfScenes.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfVirtualJoystick.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfWolfPlay.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Manager = BigWolfGameManager;

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kFire = "UICanvas/GamePanel/ButtonFireBullet";
constexpr const char* kOver = "UICanvas/GameOverPanel";

class BigWolfTest : public SceneTest {
protected:
    BigWolfTest() : SceneTest({.Physics2D = true, .Register = RegisterBigWolfScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Engine::Random::Seed(4);
    }

    // Dereferences the instance handle unchecked; Pig, House, Stick, BarrelAngle and Wolves depend
    // on it in turn.
    static Manager& Game() { return *Manager::Instance.Get(); }
    static BigWolfPigPlay& Pig() { return *Game().SheepPlay.Get(); }
    static BigWolfSafeHouse& House() { return *Game().House.Get(); }
    static BigWolfVirtualJoystick& Stick() { return *Pig().VirtualJoystick.Get(); }
    static float BarrelAngle() { return House().Cannon.Get()->LocalEulerAngles().z; }
    // Returns a snapshot of raw pointers. One taken before a wolf is destroyed or replaced must
    // not be used afterwards, so the tests fetch the list again.
    static std::vector<BigWolfWolfPlay*> Wolves() {
        std::vector<BigWolfWolfPlay*> out;
        for (const auto& h : Game().WolfList) out.push_back(h.Get());
        return out;
    }
    // Counts bullets that are active in the scene. A bullet that has hit or run out is hidden, and
    // so drops out of the count whether or not its object still exists.
    static size_t Bullets() {
        size_t n = 0;
        for (const BigWolfBulletPlay* b : Engine::FindObjectsOfType<BigWolfBulletPlay>())
            n += b->GetGameObject()->ActiveInHierarchy();
        return n;
    }

    void EnterAndStart() {
        Enter(BigWolfScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
    }
    // The pig walked into the house, and the three wolves that come for it.
    void PigHome() {
        // The pig starts just below the house and walks up into it, so that entry happens through
        // movement as in play and not by setting a flag.
        Pig().GetTransform()->SetPosition({0.0f, -1.5f, 0.0f});
        Stick().SetInputVector({0.0f, 1.0f});
        // The bound turns an entry that never happens into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 120 && !House().inSafeHouse; ++i) Step();
        // The stick is released because inside the house it steers the cannon; left pushed, it
        // would turn the barrel before a test begins.
        Stick().SetInputVector({});
        ASSERT_TRUE(House().inSafeHouse);
        RunFrames(4);
        ASSERT_EQ(Wolves().size(), 3u);
    }
    // Sets a wolf down `distance` above the house's middle, where its glide goes on from.
    static void PutWolf(BigWolfWolfPlay* wolf, float distance) {
        wolf->GetTransform()->SetPosition({0.0f, distance, 0.0f});
    }
};

TEST_F(BigWolfTest, PlayPutsThePigNearAnEdgeAndTheClockRunsButNoWolfComesBeforeThePigIsHome) {
    Enter(BigWolfScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    RunFor(1.0);
    EXPECT_FLOAT_EQ(Game().RemainingTime, 60.0f) << "no clock on the start panel";

    // The movement area is the 1080 x 1920 view at 6 units up and down, less half the pig.
    EXPECT_NEAR(Pig().minX, -3.375f + 0.5f, 1e-4f);
    // The view's half width is 6 * 1080 / 1920 = 3.375 units, and half the pig is 0.5, so the
    // pig's centre may range from x = -2.875 on the left up to y = 5.5 at the top.
    EXPECT_NEAR(Pig().maxY, 6.0f - 0.5f, 1e-4f);
    // The draws are queued before the click because starting the game places the pig. With them it
    // must stand at x = -2.875 * 0.6 = -1.725 and y = 0.6.
    Engine::Random::PushScripted({2, 1.0});
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_EQ(Heard("GameHint"), 1u);
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel"));
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_NEAR(Pig().GetTransform()->Position().x, -2.875f * 0.6f, 1e-4f);
    EXPECT_NEAR(Pig().GetTransform()->Position().y, 0.6f, 1e-4f);
    EXPECT_TRUE(Pig().PigAnimator.Get()->GetBool(BigWolfPigPlay::kRunFlag));
    for (const Engine::SpriteRenderer* r : {Pig().Sprite.Get(), House().Sprite.Get()})
        EXPECT_TRUE(r->Color() == CourseGame::kRed || r->Color() == CourseGame::kBlue);

    RunFor(5.0);
    EXPECT_TRUE(Wolves().empty());
    // The click takes frames of its own, hence the tolerance on an otherwise exact 60 - 5.
    EXPECT_NEAR(Game().RemainingTime, 55.0f, 0.1f);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "55");
    EXPECT_FALSE(Ui().Shown(kFire));
}

TEST_F(BigWolfTest, TheJoystickReadsTheFingerOverItsBackgroundAndThePigFollowsItInsideTheView) {
    EnterAndStart();
    Engine::RectTransform* back = Stick().BackgroundImg.Get()->GetGameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 centre = Ui().ScreenCenterOf("UICanvas/GamePanel/Joystick");
    const float side = back->Rect().width;
    struct Case {
        Engine::Vector2 Offset;  // from the centre, in backgrounds
        Engine::Vector2 Input;
    };
    // A finger on the corner gives twice the offset, (1, 1), which is longer than 1 and is scaled
    // back to (0.707, 0.707).
    const float d = std::sqrt(0.5f);
    const Case cases[] = {{{0.0f, 0.0f}, {0.0f, 0.0f}},
                          {{0.25f, 0.0f}, {0.5f, 0.0f}},
                          {{0.0f, -0.5f}, {0.0f, -1.0f}},
                          {{0.5f, 0.5f}, {d, d}},
                          {{-2.0f, 0.0f}, {-1.0f, 0.0f}}};
    // The stick's input is the offset divided by half the background's side, cut to length 1. A
    // quarter of a side to the right gives 0.5; two sides to the left would give -4 and is cut to
    // -1.
    for (const Case& c : cases) {
        Engine::PointerEventData data;
        data.Position = centre + c.Offset * side;
        Stick().OnPointerDown(data);
        EXPECT_NEAR(Stick().InputVector().x, c.Input.x, 1e-3f);
        EXPECT_NEAR(Stick().InputVector().y, c.Input.y, 1e-3f);
        const Engine::Vector2 knob =
            Stick().JoystickImg.Get()->GetGameObject()->GetComponent<Engine::RectTransform>()->AnchoredPosition();
        // The knob moves a third of the background's side at full input, so it stays closer in
        // than the finger that drags it.
        EXPECT_NEAR(knob.x, c.Input.x * side / 3.0f, 1e-2f);
    }
    Engine::PointerEventData up;
    Stick().OnPointerUp(up);
    EXPECT_EQ(Stick().InputVector(), Engine::Vector2{});

    Engine::Transform* pig = Pig().GetTransform();
    pig->SetPosition({-2.0f, -3.0f, 0.0f});
    RunFor(1.0);
    EXPECT_EQ(pig->Position(), (Engine::Vector3{-2.0f, -3.0f, 0.0f})) << "at rest the pig stands";
    Stick().SetInputVector({1.0f, 0.0f});
    RunFor(0.5);
    // The pig walks 3 units a second, so half a second takes it from -2 to -0.5; the tolerance
    // equals 0.02 s of walking.
    EXPECT_NEAR(pig->Position().x, -2.0f + 3.0f * 0.5f, 0.06f);
    Stick().SetInputVector({0.0f, -1.0f});
    // Three seconds would carry the pig 9 units down from y = -3, far beyond the bottom of the
    // view, so the limit is sure to be reached.
    RunFor(3.0);
    EXPECT_FLOAT_EQ(pig->Position().y, Pig().minY) << "held inside the view";
}

TEST_F(BigWolfTest, ThePigInTheHouseShowsTheCannonAndThreeWolvesComeFromTheEdges) {
    EnterAndStart();
    PigHome();
    EXPECT_EQ(Heard("Enter"), 1u);
    EXPECT_TRUE(Ui().Shown(kFire));
    EXPECT_TRUE(House().CannonObj.Get()->ActiveSelf());
    // With the pig's component disabled the stick no longer walks it out of the house, and the
    // position checked next is its fixed place inside.
    EXPECT_FALSE(Pig().Enabled());
    EXPECT_EQ(Pig().GetTransform()->Position(), (Engine::Vector3{0.0f, -0.5f, -0.2f}));
    EXPECT_FALSE(Pig().PigAnimator.Get()->GetBool(BigWolfPigPlay::kRunFlag));
    EXPECT_TRUE(House().HouseAnimator.Get()->Enabled());
    EXPECT_EQ(Heard("WolfHowl"), 3u);
    for (BigWolfWolfPlay* wolf : Wolves()) {
        const Engine::Vector3 p = wolf->GetTransform()->Position();
        EXPECT_TRUE(wolf->Sprite.Get()->Color() == CourseGame::kRed ||
                    wolf->Sprite.Get()->Color() == CourseGame::kBlue);
        // The sum of the two distances from the centre is a cheap test that works for whichever
        // edge a wolf came from.
        EXPECT_GT(std::abs(p.x) + std::abs(p.y), 2.5f) << "they come from the edges";
    }
    // They close in on the pig, slower as they near it.
    BigWolfWolfPlay* wolf = Wolves()[0];
    const Engine::Vector3 pig = Pig().GetTransform()->Position();
    auto distance = [&] { return (wolf->GetTransform()->Position() - pig).Magnitude(); };
    const float d0 = distance();
    RunFor(1.0);
    const float d1 = distance();
    RunFor(1.0);
    const float d2 = distance();
    EXPECT_LT(d1, d0);
    // The first second must cover more ground than the second, yet by less than 5 % of the
    // starting distance, so the slowing is gentle. Going 6.0, 5.5, 5.02 would pass: the steps are
    // 0.50 and 0.48, and their difference of 0.02 is under 0.3.
    EXPECT_LT(d0 - d1 - (d1 - d2), 0.05f * d0);
    EXPECT_GT(d0 - d1, d1 - d2);
    EXPECT_EQ(Wolves().size(), 3u);
}

TEST_F(BigWolfTest, TwoFireTapsWithinASecondGiveOneBulletAndAShotWolfScoresAndIsReplaced) {
    EnterAndStart();
    PigHome();
    ASSERT_TRUE(Ui().Click(kFire));
    ASSERT_TRUE(Ui().Click(kFire));
    EXPECT_EQ(Bullets(), 1u);
    EXPECT_EQ(Heard("Fire"), 1u);
    // After this second the next shot is allowed, while the first bullet is still in its 5 s
    // glide, so two bullets are counted.
    RunFor(1.0);
    ASSERT_TRUE(Ui().Click(kFire));
    EXPECT_EQ(Bullets(), 2u);
    EXPECT_EQ(Heard("Fire"), 2u);
    // Measured from the second shot, this outlasts both glides.
    RunFor(5.1);
    EXPECT_EQ(Bullets(), 0u) << "a bullet goes at the end of its 5 s glide";

    // The barrel points up; a wolf set in its way is shot by the next bullet.
    BigWolfWolfPlay* wolf = Wolves()[0];
    PutWolf(wolf, 3.5f);
    // The handle can be asked whether its object lives after the wolf has been destroyed; the raw
    // wolf pointer must not be touched from then on.
    Engine::Handle<Engine::GameObject> shot(wolf->GetGameObject());
    ASSERT_TRUE(Ui().Click(kFire));
    for (int i = 0; i < 120 && shot.Alive(); ++i) Step();
    EXPECT_FALSE(shot.Alive());
    EXPECT_EQ(Game().Score, 1);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "1");
    EXPECT_EQ(Heard("Defeat"), 1u);
    EXPECT_EQ(Bullets(), 0u) << "the bullet that hit is hidden";
    RunFrames(2);
    EXPECT_EQ(Wolves().size(), 3u) << "a shot wolf is replaced at once";
    // Three howls for the first wolves and one for the replacement.
    EXPECT_EQ(Heard("WolfHowl"), 4u);
}

TEST_F(BigWolfTest, AWolfAtTheGuardZoneCostsThreeOnceAndStaysHeldAcrossAPause) {
    EnterAndStart();
    PigHome();
    // A score of 5 leaves room for the cost of 3, so the result is 2 and the game goes on.
    Game().Score = 5;
    BigWolfWolfPlay* held = Wolves()[0];
    // Set just outside the guard zone, the wolf enters it by its own glide, as it would in play.
    PutWolf(held, 2.4f);
    for (int i = 0; i < 120 && !held->IsHeld(); ++i) Step();
    ASSERT_TRUE(held->IsHeld());
    EXPECT_EQ(Game().Score, 2);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "2");
    const Engine::Vector3 at = held->GetTransform()->Position();
    RunFor(2.0);
    EXPECT_EQ(held->GetTransform()->Position(), at);
    EXPECT_EQ(Game().Score, 2) << "once";
    EXPECT_EQ(Wolves().size(), 3u) << "a held wolf still counts";

    BigWolfWolfPlay* other = Wolves()[1];
    ASSERT_TRUE(Ui().Click(kPause));
    // Positions and clock are read after the pause click, because the frames of the click itself
    // may still move them.
    const Engine::Vector3 otherAt = other->GetTransform()->Position();
    const float left = Game().RemainingTime;
    RunFor(2.0);
    EXPECT_EQ(other->GetTransform()->Position(), otherAt);
    EXPECT_EQ(Game().RemainingTime, left);
    // A wolf gone while paused is replaced only once play goes on.
    BigWolfWolfPlay* gone = Wolves()[2];
    // The wolf leaves the manager's list before its object is destroyed, so the list is one short
    // without holding a dead handle.
    Game().RemoveWolf(gone);
    Engine::Destroy(gone->GetGameObject());
    RunFor(1.0);
    EXPECT_EQ(Wolves().size(), 2u);
    ASSERT_TRUE(Ui().Click(kResume));
    // The replacement is there as soon as the resume click is done, with no further waiting.
    EXPECT_EQ(Wolves().size(), 3u);
    RunFor(1.0);
    EXPECT_NE(other->GetTransform()->Position(), otherAt) << "the pause's glides play again";
    EXPECT_EQ(held->GetTransform()->Position(), at) << "the held one stays held";
    EXPECT_EQ(Game().Score, 2);
}

TEST_F(BigWolfTest, AGuardWolfThatTakesTheScoreBelowZeroEndsTheGameAtZero) {
    // The stored best is set before the scene is entered. A final score of 0 does not beat it, so
    // 4 is what the end panel shows and what remains stored.
    Engine::Prefs::SetInt("BigWolfHistory", 4);
    EnterAndStart();
    PigHome();
    // 2 - 3 = -1 is below zero, which ends the game; the score is then put at 0 and not left
    // negative.
    Game().Score = 2;
    BigWolfWolfPlay* wolf = Wolves()[0];
    PutWolf(wolf, 2.4f);
    for (int i = 0; i < 120 && !Ui().Shown(kOver); ++i) Step();
    EXPECT_TRUE(Ui().IsVisible(kOver));
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：4");

    // Nothing more: no clock, no wolves, no second end.
    const float left = Game().RemainingTime;
    // A raised score makes a second end visible: if GameOver ran through again, the panel would
    // read 7 and the stored best would become 7.
    Game().Score = 7;
    Game().GameOver();
    RunFor(3.0);
    EXPECT_EQ(Game().RemainingTime, left);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Heard("WolfHowl"), 3u);
    EXPECT_EQ(Engine::Prefs::GetInt("BigWolfHistory", 0), 4);
}

TEST_F(BigWolfTest, AWolfOnThePigEndsTheGameAndTheClockEndsItAtSixtySeconds) {
    EnterAndStart();
    PigHome();
    BigWolfWolfPlay* wolf = Wolves()[0];
    // The wolf is placed right on the pig, past the guard zone, so this end comes from the contact
    // and not from the score.
    wolf->GetTransform()->SetPosition(Pig().GetTransform()->Position());
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible(kOver));

    // The restart flag is static and outlives a scene; cleared, it lets the scene open on its
    // start panel, where the click below finds its button.
    Manager::isRestart.Set(false);
    Enter(BigWolfScenes::kMain);
    ASSERT_TRUE(Ui().Click(kStart));
    Game().AddScore(6);
    // The pig stays outside the house in this round, so no wolf can end it early and the clock
    // alone decides: 59.8 s is still play, 60.1 s is over.
    RunFor(59.8);
    EXPECT_FALSE(Ui().Shown(kOver));
    RunFor(0.3);
    EXPECT_TRUE(Ui().IsVisible(kOver));
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "6");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：6");
    EXPECT_EQ(Engine::Prefs::GetInt("BigWolfHistory", 0), 6);
}

TEST_F(BigWolfTest, TheBarrelTurnsTheShortWayTowardsTheStickAndKeepsItsAngleAtRest) {
    EnterAndStart();
    PigHome();
    EXPECT_NEAR(BarrelAngle(), 0.0f, 1e-3f) << "pointing up";
    Stick().SetInputVector({1.0f, 0.0f});
    Step();
    const float first = BarrelAngle();
    EXPECT_LT(first, 360.0f);
    // Up is 0 and right is 270 degrees. One step of the short way lands a little below 360; the
    // long way round would give a small positive angle.
    EXPECT_GT(first, 330.0f) << "a step clockwise, the shorter way to the right";
    RunFor(2.0);
    // The remainder folds whole turns away, so 270 and -90 both count as pointing right: 270 + 90
    // = 360, which leaves 0.
    EXPECT_NEAR(std::remainder(BarrelAngle() + 90.0f, 360.0f), 0.0f, 0.5f);

    const float aimed = BarrelAngle();
    Stick().SetInputVector({});
    RunFor(1.0);
    // Without input the barrel must not swing back to upright, or releasing the stick would spoil
    // the aim.
    EXPECT_FLOAT_EQ(BarrelAngle(), aimed);
    // Taking the stick again where it was leaves the barrel where it is.
    Stick().SetInputVector({1.0f, 0.0f});
    RunFrames(5);
    EXPECT_NEAR(std::remainder(BarrelAngle() - aimed, 360.0f), 0.0f, 0.5f);

    Stick().SetInputVector({});
    // Fired with the stick at rest, so the direction can come only from the barrel's kept angle.
    ASSERT_TRUE(Ui().Click(kFire));
    RunFrames(10);
    for (const BigWolfBulletPlay* b : Engine::FindObjectsOfType<BigWolfBulletPlay>()) {
        // A hidden bullet's position says nothing about the shot just fired.
        if (!b->GetGameObject()->ActiveInHierarchy()) continue;
        EXPECT_GT(b->GetTransform()->Position().x, 0.1f) << "fired the way the barrel points";
    }
}

TEST_F(BigWolfTest, RestartReloadsStraightIntoPlayAndHomeOntoTheStartPanel) {
    EnterAndStart();
    Game().GameRestart();
    RunFrames(3);
    // The flag has to survive the reload, since it is what tells the new scene to skip its start
    // panel.
    EXPECT_TRUE(Manager::isRestart.IsSet());
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel"));
    RunFor(1.0);
    // The clock has run without any click on the start button, which shows that play began by
    // itself.
    EXPECT_LT(Game().RemainingTime, 59.5f);

    Game().GameBackHome();
    RunFrames(3);
    EXPECT_FALSE(Manager::isRestart.IsSet());
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_EQ(Game().Score, 0);
}

}  // namespace
}  // namespace Lumora::Testing
