/*
 * Drives the character selection screen and checks scrolling, snapping, unlocking and which
 * character becomes the ball. Stored preferences are the input of most tests: they are written
 * first, the game scene is entered, the panel is opened, and then the pointer or the buttons act
 * on the carousel. Results are read from the carousel's state, the panel's widgets and the
 * preferences written back. The row style is moved by dragging, while the ring style is checked
 * through its angles.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_Character.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterScroller.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Lumora::Testing {
namespace {

// Ends with a slash so that a widget's name can be appended directly.
constexpr const char* kPanel = "CharacterSelection/CharacterCanvas/CharacterPanel/";

class QuorrelCarouselTest : public QuorrelTest {
protected:
    static Quorrel_CharacterScroller& Carousel() { return *Quorrel_CharacterScroller::Instance.Get(); }
    // The index comes from the character component of the centred object, so it tells which
    // character is shown, not which one is stored.
    static int CurrentIndex() {
        return Carousel().currentCharacter.Get()->GetComponent<Quorrel_Character>()->characterSequenceNumber;
    }
    // One frame passes after the click before the current character is looked at. A failed ASSERT
    // ends only this helper, not the test that called it.
    void Open() {
        ASSERT_TRUE(Ui().Click("MainCanvas/PanelMain/Box/BtnCharacters"));
        Step();
        ASSERT_TRUE(Carousel().currentCharacter.Alive());
    }
    bool PanelShows(const std::string& name) { return Shows(kPanel + name); }
    // A press at x, then frames moving the pointer `step` pixels each.
    void Press(float x) {
        Rt().GetInput().InjectMouseButton(0, true, {x, 900.0f});
        Step();
    }
    void MoveTo(float x) {
        Rt().GetInput().InjectMouseMove({x, 900.0f});
        Step();
    }
    void Release(float x) {
        Rt().GetInput().InjectMouseButton(0, false, {x, 900.0f});
        Step();
    }
    // The local x of one entry shows how far the row has been scrolled: the centred entry is at 0
    // and its neighbours are 8 apart.
    static float CopyX(int i) {
        return Carousel().listCharacter[static_cast<size_t>(i)].Get()->GetTransform()->LocalPosition().x;
    }
};

TEST_F(QuorrelCarouselTest, TheStoredCharacterIsClampedIntoTheListWhereverItIsRead) {
    // The list has indices 0 to 3, so 99 becomes 3 and -5 becomes 0, while 2 is kept. The carousel
    // and the run's ball each read the stored value, and both must arrive at the same character.
    for (const auto& [stored, shown] : {std::pair{99, 3}, {-5, 0}, {2, 2}}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetInt(Quorrel_CharacterManager::kCurrentKey, stored);
        Enter(QuorrelScenes::kGame);
        Open();
        EXPECT_EQ(CurrentIndex(), shown);
        ASSERT_TRUE(Ui().Click(std::string(kPanel) + "BtnClose"));
        EnterAndStart();
        const auto* character = Ball()->GetGameObject()->GetComponent<Quorrel_Character>();
        const auto* chosen = Quorrel_CharacterManager::Instance.Get()->characters[static_cast<size_t>(shown)].Get();
        EXPECT_EQ(Ball()->GetGameObject()->GetTransform()->ChildCount(), 1) << "the trail went its own way";
        std::string upper = chosen->GetComponent<Quorrel_Character>()->characterName;
        // std::toupper is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned char.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(character->characterName, upper);
    }
}

// Travel below the threshold is kept, not thrown away: 4 pixels do nothing in the first frame, but
// the next 4 make 8 and scroll. A step of 5 meets the limit exactly and scrolls at once.
TEST_F(QuorrelCarouselTest, ADragScrollsOnceItsTravelSinceTheLastCountedFrameReachesFivePixels) {
    struct Case {
        float step;
        bool firstFrame;
    };
    for (const Case c : {Case{4.0f, false}, Case{5.0f, true}}) {
        SCOPED_TRACE(c.step);
        Enter(QuorrelScenes::kGame);
        Open();
        const float x0 = CopyX(1);
        Press(300.0f);
        MoveTo(300.0f + c.step);
        EXPECT_EQ(Carousel().hasMoved, c.firstFrame);
        EXPECT_EQ(CopyX(1) != x0, c.firstFrame);
        // 4 pixels twice make 8 since the last counted frame: the second frame scrolls.
        MoveTo(300.0f + 2.0f * c.step);
        EXPECT_TRUE(Carousel().hasMoved);
        // Dragging to the right moves the entries to the right, and the character stops rotating
        // while the row is moved.
        EXPECT_GT(CopyX(1), x0);
        EXPECT_FALSE(Carousel().isCurrentCharacterRotating);
        Release(300.0f + 2.0f * c.step);
    }
}

TEST_F(QuorrelCarouselTest, AFrameWithNoElapsedTimeLeavesItsTravelToTheNextFrame) {
    Enter(QuorrelScenes::kGame);
    Open();
    const float x0 = CopyX(1);
    Press(300.0f);
    // The pointer moves 10 pixels while the clock stands still: no speed, nothing moves.
    Rt().GetInput().InjectMouseMove({310.0f, 900.0f});
    // A speed worked out as travel over time would divide by zero here, and a position that is not
    // finite could not recover. The finite check further down guards against that.
    Rt().Step(0.0);
    EXPECT_EQ(CopyX(1), x0);
    EXPECT_FALSE(Carousel().hasMoved);
    // This frame moves the pointer by only 2 pixels, below the threshold of 5. It scrolls because
    // the 10 pixels of the frame without time are still counted, 12 in all.
    MoveTo(312.0f);
    EXPECT_TRUE(Carousel().hasMoved);
    EXPECT_TRUE(std::isfinite(CopyX(1)));
    EXPECT_GT(CopyX(1), x0);
}

TEST_F(QuorrelCarouselTest, ARowSnapsToTheNearestCharacterAndTheSelectedOneIsTheBallOfTheNextRun) {
    // Marks the character at index 1 as unlocked; otherwise the panel would not offer the select
    // button for it.
    Engine::Prefs::SetInt("CUBE", 1);
    Enter(QuorrelScenes::kGame);
    Open();
    ASSERT_EQ(CurrentIndex(), 0);
    Press(700.0f);
    // Six moves of 40 pixels carry the pointer from 700 to 460, leftwards, which brings the next
    // character toward the centre.
    for (int i = 1; i <= 6; ++i) MoveTo(700.0f - 40.0f * static_cast<float>(i));
    Release(460.0f);
    // The new current character is settled by the release; the row slides into place during the
    // 0.4 s that follow.
    EXPECT_EQ(CurrentIndex(), 1);
    RunFor(0.4);
    EXPECT_NEAR(CopyX(1), 0.0f, 1e-3f) << "snapped to the centre";
    EXPECT_NEAR(CopyX(0), -8.0f, 1e-3f);
    EXPECT_TRUE(Carousel().isCurrentCharacterRotating);
    EXPECT_TRUE(PanelShows("BtnSelect"));
    ASSERT_TRUE(Ui().Click(std::string(kPanel) + "BtnSelect"));
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CharacterManager::kCurrentKey, -1), 1);
    ASSERT_TRUE(Ui().Click(std::string(kPanel) + "BtnClose"));
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelMain/Box/BtnStart"));
    EXPECT_EQ(Ball()->GetGameObject()->GetComponent<Quorrel_Character>()->characterName, "CUBE");
}

TEST_F(QuorrelCarouselTest, UnlockingTakesThePriceAndStoresTheUpperCaseName) {
    struct Case {
        int index, coins;
        bool unlockShown, lockShown;
    };
    // Prices are 100 times the index. With 100 coins the first character is just affordable and
    // offers the unlock button, while the second costs 200 and shows the lock.
    for (const Case c : {Case{1, 100, true, false}, Case{2, 100, false, true}}) {
        SCOPED_TRACE(c.index);
        Engine::Prefs::SetInt(Quorrel_CharacterManager::kCurrentKey, c.index);
        Engine::Prefs::SetInt(Quorrel_CoinManager::kCoinsKey, c.coins);
        Enter(QuorrelScenes::kGame);
        Open();
        EXPECT_FALSE(PanelShows("BtnSelect"));
        EXPECT_EQ(PanelShows("BtnUnlock"), c.unlockShown);
        EXPECT_EQ(PanelShows("BtnLock"), c.lockShown);
        EXPECT_TRUE(PanelShows("Price/PriceText"));
        EXPECT_EQ(Ui().TextOf(std::string(kPanel) + "Price/PriceText"), std::to_string(100 * c.index));
        EXPECT_EQ(Ui().TextOf(std::string(kPanel) + "TopBar/TotalCoins"), std::to_string(c.coins));
    }
    // The last case's character costs more than the coins: nothing changes.
    Carousel().UnlockCharacter();
    EXPECT_EQ(Engine::Prefs::GetInt("DRUM", 0), 0);

    // The 100 coins stored by the last case are still there, exactly the price of index 1. The
    // scene is entered again so that the new index is read.
    Engine::Prefs::SetInt(Quorrel_CharacterManager::kCurrentKey, 1);
    Enter(QuorrelScenes::kGame);
    Open();
    const size_t unlocks = Heard("unlock");
    ASSERT_TRUE(Ui().Click(std::string(kPanel) + "BtnUnlock"));
    // The balance is checked both in the manager and in the preferences: spending must be stored
    // at once, not just shown.
    EXPECT_EQ(Quorrel_CoinManager::Instance.Get()->Coins(), 0);
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CoinManager::kCoinsKey, -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("CUBE", 0), 1);
    EXPECT_EQ(Heard("unlock"), unlocks + 1);
    EXPECT_TRUE(PanelShows("BtnSelect"));
    EXPECT_FALSE(PanelShows("BtnUnlock"));

    Engine::Prefs::SetInt(Quorrel_CharacterManager::kCurrentKey, 0);
    Enter(QuorrelScenes::kGame);
    Open();
    EXPECT_FALSE(PanelShows("Price/PriceText")) << "the free character has no price";
    EXPECT_FALSE(PanelShows("Price/PriceImg"));
    EXPECT_TRUE(PanelShows("BtnSelect"));
}

TEST_F(QuorrelCarouselTest, TheRingSnapsHalfwayAnglesToTheEvenIndexAndSettlesWithFewCharactersOrLongFrames) {
    Enter(QuorrelScenes::kGame);
    // The style is set after the scene is entered but before the panel opens, so the characters
    // are laid out as a ring.
    Carousel().scrollerStyle = Quorrel_ScrollerStyle::Circle;
    Open();
    // Four characters share the full turn, which gives a quarter turn, pi / 2, between neighbours.
    const float space = Carousel().characterAngleSpace;
    ASSERT_NEAR(space, std::numbers::pi_v<float> / 2.0f, 1e-6f);
    struct Case {
        float share;
        int index;
    };
    // Shares are angles in units of that spacing. 1.5 and 2.5 both go to the even 2; 3.5 goes to
    // 4, which wraps round to 0; -0.6 goes to -1, which wraps to 3.
    for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 0}, Case{0.51f, 1}, Case{-0.6f, 3}}) {
        EXPECT_EQ(Carousel().NearestRingIndex(c.share * space), c.index) << c.share;
    }

    struct Settle {
        size_t characters;
        double frame;
        float from;
    };
    // Long frames and small rings are hard cases for settling, because one step can carry the ring
    // past its target. Starting at 1.3 spacings the target is index 1; from 0.4 and 0.06 it is
    // index 0.
    for (const Settle s : {Settle{4, 0.2, 1.3f}, Settle{1, 0.02, 0.06f}, Settle{2, 0.1, 0.4f}}) {
        SCOPED_TRACE(s.characters);
        Enter(QuorrelScenes::kGame);
        // The list is cut down before the panel opens, because the spacing read afterwards depends
        // on the number of characters.
        Quorrel_CharacterManager::Instance.Get()->characters.resize(s.characters);
        Carousel().scrollerStyle = Quorrel_ScrollerStyle::Circle;
        Open();
        const float each = Carousel().characterAngleSpace;
        Carousel().currentAngle = s.from * each;
        Carousel().SnapAndRotateCircleVer();
        RunFrames(30, s.frame);
        const float target = static_cast<float>(Carousel().NearestRingIndex(s.from * each)) * each;
        // std::remainder brings the difference into the range from -pi to pi, so an angle a full
        // turn away from the target counts as having reached it.
        EXPECT_LE(std::abs(std::remainder(Carousel().currentAngle - target, 2.0f * std::numbers::pi_v<float>)), 0.011f);
        EXPECT_TRUE(Carousel().isCurrentCharacterRotating);
    }
}

}  // namespace
}  // namespace Lumora::Testing
