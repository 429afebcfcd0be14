// The desensitisation training through its real builder: the difficulty rules (choices, pools, tints), the turn
// from the flashed icon to the answer and the next icon, the end while an icon shows, and the icon's place.
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Myopia/Desensitization/Desensitization.h"
#include "HotUpdate/Myopia/Desensitization/DesensitizationScenes.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using State = Desensitization::State;

// Scene paths are looked up by name, so a renamed object in the built scene fails here at run time
// and not when compiling.
const std::string kPractice = "MyopiaCanvas/StartPractice";
std::string Choice(int i) {
    return kPractice + "/SelectIconPanel/SelectIconBtnParent/Choice" + std::to_string(i);
}

// Only the training's own scene gets a row in the scene table. The helpers are shared by turns:
// Start opens the scene and begins, and ToChoices carries one turn as far as the open question.
class DesensitizationTest : public MyopiaTest {
protected:
    DesensitizationTest()
        : MyopiaTest(RegisterDesensitizationScenes, Row(DesensitizationScenes::kScene, "Desensitization")) {}

    // Looks the component up on every call, so no reference from an earlier visit is kept once
    // Enter has loaded the scene again. Being static, it can also be used in the lambdas without a
    // capture.
    static Desensitization& D() { return *UiDriver::Find("Desensitization")->GetComponent<Desensitization>(); }
    // A negative difficulty leaves the dropdown as the scene opened it. A failed ASSERT returns
    // from this helper alone, and the calling test goes on.
    void Start(int difficulty) {
        Enter(DesensitizationScenes::kScene);
        if (difficulty >= 0) D().DiffDropdown->SetValue(difficulty);
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/MainPanel/ButStart"));
    }
    // The next icon flashed and its time run out: the choices show.
    void ToChoices() {
        // Waiting for the flash first matters: a turn still standing at WaitingSelect would
        // otherwise pass for the new one.
        ASSERT_TRUE(StepUntil([] { return D()._currentState == State::ShowingIcon; }, 10.0));
        ASSERT_TRUE(StepUntil([] { return D()._currentState == State::WaitingSelect; }, 10.0));
    }
    static Engine::Image* PictureOf(const std::string& path) {
        return UiDriver::Find(path)->GetComponent<Engine::Image>();
    }
};

TEST_F(DesensitizationTest, EachDifficultyDrawsItsChoicesFromItsPoolInItsTint) {
    struct Case {
        int Difficulty;  // -1: nothing stored, the dropdown as it opens
        int Choices;
        bool Tinted;
    };
    // The case with -1 has to run first. Starting stores the difficulty and the next visit's
    // dropdown opens on the stored value, so after another case it would no longer open on 0.
    for (const Case c : {Case{-1, 4, false}, Case{1, 5, true}, Case{2, 5, false}}) {
        SCOPED_TRACE(c.Difficulty);
        Start(c.Difficulty);
        // Nothing stored means the dropdown opens on 0, and starting then stores that 0: the case
        // -1 is checked as difficulty 0.
        const int difficulty = std::max(c.Difficulty, 0);
        EXPECT_EQ(Engine::Prefs::GetInt(Desensitization::kDiffKey, -1), difficulty);
        EXPECT_EQ(D().showSpriteNum, c.Choices);
        // Choice4 is the fifth button. It exists at every difficulty, and is merely switched off
        // where four choices are used.
        EXPECT_EQ(UiDriver::Find(Choice(4))->ActiveSelf(), c.Choices == 5);
        std::vector<Engine::Color> tints;
        // Several turns are played because a single draw could meet the rules by chance.
        for (int turn = 0; turn < 4; ++turn) {
            ToChoices();
            const auto& choices = D()._spritesSelectLst;
            ASSERT_EQ(choices.size(), static_cast<size_t>(c.Choices));
            // The set drops duplicates, so a picture drawn twice makes it smaller than the list.
            EXPECT_EQ(std::set(choices.begin(), choices.end()).size(), choices.size()) << "a picture twice";
            // From one pool: the easy list, or one class of the difficulty's classes.
            bool inOnePool = false;
            // True only when each of the turn's choices is found in the given pool; one stranger
            // is enough to fail it.
            auto within = [&](const std::vector<std::shared_ptr<Engine::Sprite>>& pool) {
                for (const auto& sprite : choices) {
                    if (std::find(pool.begin(), pool.end(), sprite) == pool.end()) return false;
                }
                return true;
            };
            if (difficulty == 0) inOnePool = within(D().SpritesLst);
            // Difficulty 1 looks in SpriteClassLst and 2 in SpriteClassLstUp. At 0 the loop still
            // walks a list, but the difficulty test keeps the result from the easy list unchanged.
            // All choices must fit the same class, since each class is tried alone.
            for (const auto& cls : difficulty == 1 ? D().SpriteClassLst : D().SpriteClassLstUp)
                inOnePool = inOnePool || (difficulty != 0 && within(cls.Sprites));
            EXPECT_TRUE(inOnePool);
            const Engine::Color icon = PictureOf(kPractice + "/Icon")->Color();
            for (int i = 0; i < c.Choices; ++i) {
                EXPECT_EQ(PictureOf(Choice(i) + "/Icon")->Color(), icon) << i;
                EXPECT_EQ(PictureOf(Choice(i) + "/Icon")->Sprite(), choices[static_cast<size_t>(i)]);
            }
            // _select is the index of the choice that carries the flashed picture, which makes it
            // the right answer.
            EXPECT_EQ(PictureOf(Choice(D()._select) + "/Icon")->Sprite(), PictureOf(kPractice + "/Icon")->Sprite());
            // Checks both directions at once: an untinted difficulty must be exactly white, and a
            // tinted one must not be white.
            EXPECT_EQ(icon == Engine::Color::white, !c.Tinted);
            if (c.Tinted) {
                EXPECT_EQ(icon, D().tempColor);
            }
            // Keeps each colour once, so the size at the end is the number of different tints over
            // the four turns.
            if (std::find(tints.begin(), tints.end(), icon) == tints.end()) tints.push_back(icon);
            // Right or wrong does not matter here. Any answer ends the turn, and without one the
            // next ToChoices would wait in vain for a new icon.
            ASSERT_TRUE(Ui().Click(Choice(0)));
        }
        EXPECT_EQ(Heard("DesQuestion") > 0, true);
        if (!c.Tinted) {
            EXPECT_EQ(tints.size(), 1u);
        }
    }
}

TEST_F(DesensitizationTest, ARightAndAWrongAnswerShowTheirMarkAndSoundAndLockTheTurn) {
    Start(0);
    // Both answers are given within one training, so the second pass also needs the first turn to
    // lead on to the next by itself.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        ToChoices();
        const int select = D()._select;
        // The neighbour is a wrong answer for every index: 0 gives 1, and 3 wraps round to 0. The
        // 4 matches the number of choices at difficulty 0.
        const int tapped = right ? select : (select + 1) % 4;
        // The counts run on over the turns, so they are noted before the tap and only the
        // difference is checked.
        const size_t heardRight = Heard("DesRight"), heardWrong = Heard("DesWrong");
        ASSERT_TRUE(Ui().Click(Choice(tapped)));
        EXPECT_EQ(UiDriver::Shown(Choice(tapped) + "/Right"), right);
        EXPECT_EQ(UiDriver::Shown(Choice(tapped) + "/Wrong"), !right);
        EXPECT_EQ(Heard("DesRight") - heardRight, right ? 1u : 0u);
        EXPECT_EQ(Heard("DesWrong") - heardWrong, right ? 0u : 1u);
        // Another tap in the same turn changes nothing.
        Ui().Click(Choice((tapped + 2) % 4));
        // The second tap lands on a wrong choice in both passes. With _select at 1, the right pass
        // taps 1 and then 3, and the wrong pass taps 2 and then 0. A turn that was not locked
        // would therefore show a Wrong mark.
        EXPECT_FALSE(UiDriver::Shown(Choice((tapped + 2) % 4) + "/Right"));
        EXPECT_FALSE(UiDriver::Shown(Choice((tapped + 2) % 4) + "/Wrong"));
        EXPECT_EQ(D()._currentState, State::NextRoundWait);
    }
}

TEST_F(DesensitizationTest, WithNoExtraWaitTheChoicesResetAndTheNextIconFlashesTogether) {
    Start(0);
    // With both ends of the extra wait at zero, the next icon is due exactly NextGameWait after
    // the answer. They are set before the answer so that this turn's wait already uses them.
    D().WaitGenerateTimeLow = 0.0f;
    D().WaitGenerateTimeHigh = 0.0f;
    ToChoices();
    ASSERT_TRUE(Ui().Click(Choice(D()._select)));
    // The training's own clock is used for the measure; the tolerance below leaves room for time
    // moving on in whole frames.
    const float answeredAt = D()._totalGameTime;
    ASSERT_TRUE(StepUntil([] { return D()._currentState == State::ShowingIcon; }, 10.0));
    EXPECT_NEAR(D()._totalGameTime - answeredAt, D().NextGameWait, 0.05f);
    EXPECT_FALSE(UiDriver::Shown(kPractice + "/SelectIconPanel"));
    EXPECT_TRUE(UiDriver::Shown(kPractice + "/Icon"));
}

TEST_F(DesensitizationTest, TheTimeRunningOutWhileAnIconShowsEndsTheTrainingAtOnce) {
    Start(0);
    // Longer than the 200 seconds allowed below, so the icon cannot run out first and the
    // training's end must come while it shows. It is set before the first icon flashes.
    D().IconShowTime = 500.0f;
    ASSERT_TRUE(StepUntil([] { return D()._currentState == State::ShowingIcon; }, 10.0));
    ASSERT_TRUE(StepUntil([] { return !D()._isGameRunning; }, 200.0));
    EXPECT_FALSE(UiDriver::Shown(kPractice));
    EXPECT_FALSE(UiDriver::Shown(kPractice + "/Icon"));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/FinishPractice"));
    // The end has to leave the ShowingIcon state as well, not just hide the page.
    EXPECT_EQ(D()._currentState, State::None);
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/FinishPractice/Box/OverYes"));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/MainPanel"));
}

TEST_F(DesensitizationTest, TheIconLiesWithinTheCanvasAndAnIconLargerThanTheCanvasBetweenTheBounds) {
    Start(0);
    // Half of the 1920 x 1080 screen that the fixture sets up.
    const Engine::Vector3 half = D()._screenSizeDiv2;
    EXPECT_EQ(half.x, 960.0f);
    EXPECT_EQ(half.y, 540.0f);
    for (int turn = 0; turn < 5; ++turn) {
        ASSERT_TRUE(StepUntil([] { return D()._currentState == State::ShowingIcon; }, 10.0));
        Engine::RectTransform* icon = UiKit::RectOf(UiDriver::Find(kPractice + "/Icon"));
        const Engine::Vector2 p = icon->AnchoredPosition();
        const Engine::Vector2 size = icon->Rect().Size();
        // The icon's edge stays half a unit inside the canvas: an icon 200 wide may have its
        // centre at most 859.5 from the middle. The 1e-3 takes up float rounding.
        EXPECT_LE(std::abs(p.x) + size.x / 2.0f, half.x - 0.5f + 1e-3f);
        EXPECT_LE(std::abs(p.y) + size.y / 2.0f, half.y - 0.5f + 1e-3f);
        // Skips the question: a wait with no time left leads straight to the next icon. Without
        // leaving ShowingIcon, the StepUntil above would return at once and measure the same icon
        // again.
        D()._currentState = State::NextRoundWait;
        D()._stateTimer = 0.0f;
    }
    // Half the canvas smaller than the icon: the range turns round, and the place still lies between its ends.
    D()._screenSizeDiv2 = {50.0f, 40.0f, 0.0f};
    // Called directly, so the place is drawn from the small half size just written.
    D().PrepareNextIcon();
    Engine::RectTransform* icon = UiKit::RectOf(UiDriver::Find(kPractice + "/Icon"));
    const Engine::Vector2 size = icon->Rect().Size();
    // For an icon 200 wide the low end is 100 - 50 + 0.5 = 50.5 and the high end 50 - 100 - 0.5 =
    // -50.5, so the two have changed sides.
    const float xLow = size.x / 2.0f - 50.0f + 0.5f, xHigh = 50.0f - size.x / 2.0f - 0.5f;
    // Makes sure that the case is the one meant: the ends cross only when the icon is wider than
    // 99.
    EXPECT_GT(xLow, xHigh);
    const Engine::Vector2 p = icon->AnchoredPosition();
    EXPECT_GE(p.x, xHigh);
    EXPECT_LE(p.x, xLow);
}

TEST_F(DesensitizationTest, TheEyeChoiceShowsItsHintAndTheDifficultyOutlivesTheScene) {
    Enter(DesensitizationScenes::kScene);
    EXPECT_EQ(D().DiffDropdown->Value(), 0);
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/MainPanel/Eye2"));
    // ActiveSelf reads the hint's own switch, so the choice can be checked before the training is
    // started.
    for (int eye = 0; eye < 3; ++eye)
        EXPECT_EQ(UiDriver::Find(kPractice + "/Eye" + std::to_string(eye))->ActiveSelf(), eye == 2);
    D().DiffDropdown->SetValue(2);
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/MainPanel/ButStart"));
    // The newly loaded scene has a new dropdown, so the 2 it opens with can only come from what
    // starting stored.
    Enter(DesensitizationScenes::kScene);
    EXPECT_EQ(D().DiffDropdown->Value(), 2);
}

TEST_F(DesensitizationTest, TheChosenRastersPictureShowsBehindTheTraining) {
    // The chosen raster and the server's reply must be in place before the scene loads and asks
    // for them. The picture then arrives some frames later, hence the wait.
    ServeRaster();
    Enter(DesensitizationScenes::kScene);
    ASSERT_TRUE(StepUntil([] { return !RasterPicture().empty(); }, 10.0));
    EXPECT_EQ(RasterPicture(), "oblique_blackandwhite");
}

}  // namespace
}  // namespace Lumora::Testing
