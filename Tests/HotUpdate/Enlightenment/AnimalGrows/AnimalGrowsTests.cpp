/*
 * Plays the lane game, in which a column of three animals slides towards the player, who should
 * meet the one showing its own picture. The fixture starts a game with a scripted first animal.
 * Meet then waits for a column, paints the middle lane with a right or wrong picture and steps
 * until the two touch. The tests follow score, form, flash, sounds, clock and panels through whole
 * games, and a last one checks the shuffle without a scene. Random draws are scripted just before
 * the step that uses them, so the order of the calls matters.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGPlayer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsScenes.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Lumora::Testing {
namespace {

using Manager = AnimalGrowsGameManager;

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kAgain = "UICanvas/GameOverPanel/Box/BtnRestart";
constexpr const char* kHome = "UICanvas/GameOverPanel/Box/BtnHome";
constexpr const char* kOver = "UICanvas/GameOverPanel";
constexpr const char* kScore = "UICanvas/GamePanel/TopBar/Score";

class AnimalGrowsTest : public SceneTest {
protected:
    AnimalGrowsTest() : SceneTest({.Physics2D = true, .Register = RegisterAnimalGrowsScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Engine::Random::Seed(5);
    }

    static Manager& Game() { return *Manager::Instance.Get(); }
    static Engine::Transform* Column() { return Game().MovingObj.Get()->GetTransform(); }
    static Engine::Transform* Player() { return Game().PlayeObj.Get()->GetTransform(); }
    // The pictures are the children 0 and 1 of the player and the flash is child 2, so reordering
    // the children in the scene breaks these helpers.
    static Engine::GameObject* Flash() { return Player()->GetChild(2)->GetGameObject(); }
    static Engine::Transform* Lane(int i) { return Column()->GetChild(i); }
    // Returns the raw sprite pointer, so tests compare which sprite object is shown and not what
    // it looks like.
    static const Engine::Sprite* Picture(Engine::Transform* animal, int k) {
        return animal->GetChild(k)->GetComponent<Engine::SpriteRenderer>()->Sprite().get();
    }
    static const Manager::Player& Form(size_t animal, size_t form) { return Game().SkinList[animal].Players[form]; }

    // Enters and starts a game whose first animal is `animal`.
    void EnterAndStart(int animal = 0) {
        Enter(AnimalGrowsScenes::kMain);
        // Pushed after Enter and before the click, so that the click which starts the game takes
        // this draw for its first animal.
        Engine::Random::PushScripted(animal);
        ASSERT_TRUE(Ui().Click(kStart));
        ASSERT_TRUE(Game().IsPlaying());
    }

    // Lets the next column reach the player in the middle lane with that lane's animal showing the player's own
    // picture or another one; `newAnimal` is drawn should the meeting change the animal.
    void Meet(bool same, int newAnimal = 0) {
        // Waits for a column that still has its middle animal and is more than 1.5 to the right of
        // the player, which leaves time to change the picture before they touch. The limit of 600
        // steps keeps a column that does not come from hanging the test.
        for (int i = 0; i < 600 && !(Lane(1)->GetGameObject()->ActiveSelf() &&
                                     Column()->Position().x > Player()->Position().x + 1.5f);
             ++i)
            Step();
        // The wrong picture comes from another animal than the player's, so it cannot match
        // whatever form the player has: animal 1 while the player is animal 0, otherwise animal 0.
        const Manager::Player& other = Form(Game().SkinsInGame == 0 ? 1 : 0, 2);
        const Manager::Player& shown = same ? Game().PlayerData : other;
        for (int k = 0; k < 2; ++k)
            Lane(1)->GetChild(k)->GetComponent<Engine::SpriteRenderer>()->SetSprite(shown.Sprites[size_t(k)]);
        Engine::Random::PushScripted(newAnimal);
        // The middle animal is switched off when it is met, which ends the loop.
        for (int i = 0; i < 600 && Lane(1)->GetGameObject()->ActiveSelf(); ++i) Step();
        // A meeting that keeps the animal may leave the draw unused. Left in place, it would
        // decide some later draw instead.
        Engine::Random::ClearScripted();
        ASSERT_FALSE(Lane(1)->GetGameObject()->ActiveSelf()) << "the middle lane's animal was never met";
    }
};

TEST_F(AnimalGrowsTest, StartsAtSevenWithANewAnimalAtItsFirstFormAndTheColumnSlidingInFromBeyondTheRightEdge) {
    Enter(AnimalGrowsScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    const Engine::Vector3 parked = Column()->Position();
    RunFor(2.0);
    EXPECT_EQ(Column()->Position(), parked) << "nothing moves on the start panel";

    // Makes the third animal (index 2) the first of this game.
    Engine::Random::PushScripted(2);
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_EQ(Game()._score, 7);
    EXPECT_EQ(Ui().TextOf(kScore), "7");
    EXPECT_EQ(Game().SkinsInGame, 2u);
    EXPECT_EQ(Game().PlayerData.Sprites, Form(2, 0).Sprites);
    EXPECT_EQ(Picture(Player(), 0), Form(2, 0).Sprites[0].get());
    EXPECT_EQ(Picture(Player(), 1), Form(2, 0).Sprites[1].get());
    EXPECT_TRUE(Flash()->ActiveSelf());

    // 1080 x 1920 at 6 units above and below: the right edge at 3.375.
    EXPECT_NEAR(Game()._wide, 3.375f, 1e-3f);
    // The player stands 2 units in from the left edge, at 2 - 3.375 = -1.375.
    EXPECT_NEAR(Player()->Position().x, 2.0f - 3.375f, 1e-4f);
    // The column starts one unit beyond the right edge, at 4.375. At 3 units a second, the 0.15
    // allowed is 0.05 s of sliding.
    EXPECT_NEAR(Column()->Position().x, 3.375f + 1.0f, 0.15f) << "less the click's frames";
    int own = 0;
    for (int i = 0; i < 3; ++i) own += Picture(Lane(i), 0) == Form(2, 0).Sprites[0].get();
    EXPECT_GE(own, 1) << "one lane always carries the player's own form";

    const float x = Column()->Position().x;
    // 0.6 s outlasts the flash and moves the column by 3 * 0.6 = 1.8.
    RunFor(0.6);
    EXPECT_FALSE(Flash()->ActiveSelf()) << "the flash shows for 0.5 s";
    EXPECT_NEAR(Column()->Position().x, x - 3.0f * 0.6f, 0.06f);
}

TEST_F(AnimalGrowsTest, TheAnimalGrowsAtOneThreeAndFiveModSixAndAMeetingScoresOrCosts) {
    EnterAndStart(0);
    struct Case {
        bool Same;
        int Score;
        size_t Animal, Form;
        bool Flash;
        int NewAnimal = 0;
    };
    // The form changes when the score modulo 6 reaches 1, 3 or 5, and stays as it was at even
    // scores. Going up, 9 gives form 1, 11 gives form 2 and 13 a new animal at form 0. Going down,
    // 11 gives form 2 of the same animal, 9 form 1, and 7 a new animal again. A score of 12
    // therefore shows form 2 on the way up but form 0 on the way down.
    const Case cases[] = {
        {true, 8, 0, 0, false},   {true, 9, 0, 1, true},     {true, 10, 0, 1, false},  {true, 11, 0, 2, true},
        {true, 12, 0, 2, false},  {true, 13, 3, 0, true, 3}, {false, 12, 3, 0, false}, {false, 11, 3, 2, true},
        {false, 10, 3, 2, false}, {false, 9, 3, 1, true},    {false, 8, 3, 1, false},  {false, 7, 1, 0, true, 1},
    };
    // Running totals, because the sounds heard add up over the whole test.
    size_t right = 0, wrong = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Score);
        Meet(c.Same, c.NewAnimal);
        (c.Same ? right : wrong)++;
        EXPECT_EQ(Heard("Chick"), right);
        EXPECT_EQ(Heard("Error"), wrong);
        EXPECT_EQ(Game()._score, c.Score);
        EXPECT_EQ(Ui().TextOf(kScore), std::to_string(c.Score));
        EXPECT_EQ(Game().SkinsInGame, c.Animal);
        EXPECT_EQ(Game().PlayerData.Sprites, Form(c.Animal, c.Form).Sprites);
        EXPECT_EQ(Picture(Player(), 0), Form(c.Animal, c.Form).Sprites[0].get());
        EXPECT_EQ(Flash()->ActiveSelf(), c.Flash);
        EXPECT_TRUE(Lane(0)->GetGameObject()->ActiveSelf()) << "only the player's lane is met";
        EXPECT_TRUE(Lane(2)->GetGameObject()->ActiveSelf());
    }
    EXPECT_TRUE(Game().IsPlaying());
}

TEST_F(AnimalGrowsTest, AWrongMeetingAtZeroEndsTheGameOnceWithZero) {
    Engine::Prefs::SetInt(std::string(AnimalGrowsScenes::kMain) + "History", 4);
    EnterAndStart();
    // Saves the seven wrong meetings it would take to come down from 7.
    Game()._score = 0;
    Meet(false);
    // The score stays at 0 and does not go below it; the end of the game is what shows that the
    // meeting counted.
    EXPECT_EQ(Game()._score, 0);
    EXPECT_TRUE(Ui().IsVisible(kOver));
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：4");

    const Engine::Vector3 at = Column()->Position();
    const float left = Game().RemainingTime;
    // 9 would beat the stored 4. If a second GameOver were let through, both the panel and the
    // stored history would change.
    Game()._score = 9;
    Game().GameOver();
    RunFor(3.0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "0") << "the end shows once";
    EXPECT_EQ(Column()->Position(), at);
    EXPECT_EQ(Game().RemainingTime, left);
    EXPECT_EQ(Engine::Prefs::GetInt(std::string(AnimalGrowsScenes::kMain) + "History", 0), 4);
}

TEST_F(AnimalGrowsTest, PauseHoldsClockAndColumnAndTheClockEndsTheGameAtSixtySeconds) {
    EnterAndStart();
    // The clock alone: the player meets nothing.
    Player()->GetComponent<Engine::BoxCollider2D>()->SetEnabled(false);
    RunFor(10.0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "50");

    ASSERT_TRUE(Ui().Click(kPause));
    const Engine::Vector3 at = Column()->Position();
    const float left = Game().RemainingTime;
    RunFor(5.0);
    EXPECT_EQ(Column()->Position(), at);
    EXPECT_EQ(Game().RemainingTime, left);
    ASSERT_TRUE(Ui().Click(kResume));
    RunFor(1.0);
    EXPECT_LT(Column()->Position().x, at.x);
    EXPECT_NEAR(Game().RemainingTime, left - 1.0f, 0.05f);

    // With the 10 s and 1 s before it, this makes 59.8 s of play, as the paused 5 s do not count.
    // The next 0.3 s goes past 60.
    RunFor(48.8);
    EXPECT_TRUE(Game().IsPlaying());
    RunFor(0.3);
    EXPECT_TRUE(Ui().IsVisible(kOver));
    // Nothing was met, so the starting score of 7 is the result, and it becomes the history
    // because none was stored.
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), "7");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：7");
    EXPECT_EQ(Engine::Prefs::GetInt(std::string(AnimalGrowsScenes::kMain) + "History", 0), 7);
}

TEST_F(AnimalGrowsTest, ThePlayerStaysOnTheThreeLanes) {
    EnterAndStart();
    // Each entry gives the height after that press. The lanes lie at 1.5, 0 and -1.5, and the
    // repeated presses at both ends check that the player stays on the outer lane. The last BtnUp
    // leaves the bottom at once, so the extra presses down were not stored up.
    const std::array<std::pair<const char*, float>, 7> presses{{{"BtnUp", 1.5f},
                                                                {"BtnUp", 1.5f},
                                                                {"BtnDown", 0.0f},
                                                                {"BtnDown", -1.5f},
                                                                {"BtnDown", -1.5f},
                                                                {"BtnDown", -1.5f},
                                                                {"BtnUp", 0.0f}}};
    for (const auto& [button, y] : presses) {
        ASSERT_TRUE(Ui().Click(std::string("UICanvas/GamePanel/") + button));
        EXPECT_FLOAT_EQ(Player()->Position().y, y) << button;
    }
}

TEST_F(AnimalGrowsTest, PlayAgainStartsAFreshGameAndHomeGoesBackToTheStartPanel) {
    EnterAndStart();
    // With the collider off no meeting can change the score or end the game early, so the clock
    // alone ends it.
    Player()->GetComponent<Engine::BoxCollider2D>()->SetEnabled(false);
    RunFor(61.0);
    ASSERT_TRUE(Ui().IsVisible(kOver));

    ASSERT_TRUE(Ui().Click(kAgain));
    // The same scene goes on without a reload, so score, clock and column all have to be put back:
    // 7, 60 s and one unit beyond the right edge.
    EXPECT_FALSE(Ui().Shown(kOver));
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_EQ(Game()._score, 7);
    EXPECT_NEAR(Game().RemainingTime, 60.0f, 0.05f);
    EXPECT_NEAR(Column()->Position().x, Game()._wide + 1.0f, 0.15f);

    // Ends the new game directly instead of waiting another 60 s, to reach the end panel's home
    // button.
    Game().GameOver();
    ASSERT_TRUE(Ui().Click(kHome));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel"));
    EXPECT_FALSE(Ui().Shown(kOver));
}

TEST(AGMovingSort, SwapsFromTheLastPlaceDownWithAPlaceUpToItself) {
    struct Case {
        std::initializer_list<double> Draws;
        std::array<int, 3> Expected;
    };
    // The first draw picks the partner of place 2, the second that of place 1. For {0, 0},
    // swapping places 2 and 0 gives {2, 1, 0}, then swapping 1 and 0 gives {1, 2, 0}. In {2, 1}
    // both places swap with themselves and the order stays.
    const Case cases[] = {{{2, 1}, {0, 1, 2}}, {{0, 0}, {1, 2, 0}}, {{1, 0}, {2, 0, 1}}, {{0, 1}, {2, 1, 0}}};
    for (const Case& c : cases) {
        std::array<int, 3> items{0, 1, 2};
        Engine::Random::PushScripted(c.Draws);
        AGMoving::RandomSortB(items);
        EXPECT_EQ(items, c.Expected);
        // Exactly two draws are used for three items, as place 0 has nothing left to swap with.
        EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
    }
}

}  // namespace
}  // namespace Lumora::Testing
