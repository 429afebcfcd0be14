/*
 * Drives the drum game through its real scene, clicking by object path, letting set spans of
 * seconds pass, then reading the manager's and the bubbles' own fields. Most tests start a game
 * through the fixture and count time from that click: the first bubble comes after 1 s, later ones
 * 4 s apart, and one left alone reaches its end 6 s after it was made. Waits therefore sit a tenth
 * of a second or so either side of an expected moment. The last test needs no scene and checks the
 * shuffle alone.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerScenes.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kDrum = "UICanvas/GamePanel/Drum";
constexpr const char* kOver = "UICanvas/OverPanel";

class ChineseDrummerTest : public SceneTest {
protected:
    ChineseDrummerTest() : SceneTest({.Register = RegisterChineseDrummerScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // Seeded before a test enters the scene, so the random draws that follow repeat from run
        // to run.
        Engine::Random::Seed(11);
    }

    // Looks the manager up afresh on each call, which keeps it usable after a restart has reloaded
    // the scene. It dereferences without a check, so a test must enter the scene first.
    static DrummerGameManager& Game() { return *DrummerGameManager::Instance.Get(); }

    // The click on the start button is time zero for the spans in the tests. A failed assertion
    // here leaves only this helper; the calling test goes on.
    void EnterAndStart() {
        Enter(ChineseDrummerScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
        ASSERT_TRUE(Game().IsGaming());
    }
    // A snapshot in spawn order, oldest first. A popped bubble drops out of the manager's list at
    // once although its object lives on for a while, so call this again after every step that may
    // change the list.
    static std::vector<DrummerCharacter*> Bubbles() {
        std::vector<DrummerCharacter*> out;
        for (const auto& h : Game()._characters) out.push_back(h.Get());
        return out;
    }
    // Puts the bubble over the drum, `dx` pixels right of its centre.
    static void OverDrum(DrummerCharacter* bubble, float dx = 0.0f) {
        Engine::Vector3 p = Game().Drum.Get()->GetTransform()->Position();
        p.x += dx;
        bubble->GetTransform()->SetPosition(p);
        // The glide is measured from this point, so it moves together with the bubble.
        bubble->_startPos = p;
        bubble->Target = nullptr;  // it stays where it was put
    }
};

TEST_F(ChineseDrummerTest, BubblesAppearOneSecondAfterStartThenEveryFourNearTheTopAndGlideAboveTheDrum) {
    Enter(ChineseDrummerScenes::kMain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_FALSE(Game().IsGaming());
    // Twice the delay before a first bubble, so a spawn clock already running behind the start
    // panel would show.
    RunFor(2.0);
    EXPECT_TRUE(Bubbles().empty()) << "nothing spawns on the start panel";

    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    RunFor(0.9);
    EXPECT_TRUE(Bubbles().empty());
    RunFor(0.2);
    ASSERT_EQ(Bubbles().size(), 1u);
    RunFor(4.0);
    ASSERT_EQ(Bubbles().size(), 2u);

    for (DrummerCharacter* bubble : Bubbles()) {
        EXPECT_FALSE(bubble->Text.empty());
        EXPECT_TRUE(bubble->GetGameObject()->ActiveInHierarchy());
        // The start is kept in world space, while the spawn area is a box in the parent's own
        // space: x from -400 to 400, y from 300 to 350.
        const Engine::Vector3 start = bubble->GetTransform()->Parent()->InverseTransformPoint(bubble->_startPos);
        EXPECT_GE(start.x, -400.0f);
        EXPECT_LE(start.x, 400.0f);
        EXPECT_GE(start.y, 300.0f);
        EXPECT_LE(start.y, 350.0f);
    }
    // Halfway through its glide the first bubble stands halfway to 100 above the drum.
    DrummerCharacter* first = Bubbles().front();
    const Engine::Vector3 end = Game().Drum.Get()->GetTransform()->Position() + Engine::Vector3{0.0f, 100.0f, 0.0f};
    // The timer counts down from the full duration, so this is the share of the glide already
    // done. About 5.1 s after the start, the first bubble has used some 4.1 of its 6 s, which
    // makes t roughly 0.68.
    const float t = 1.0f - first->_timer / first->_duration;
    const Engine::Vector3 p = first->GetTransform()->Position();
    EXPECT_NEAR(p.x, first->_startPos.x + (end.x - first->_startPos.x) * t, 0.5f);
    EXPECT_NEAR(p.y, first->_startPos.y + (end.y - first->_startPos.y) * t, 0.5f);
}

TEST_F(ChineseDrummerTest, EachUnhitBubbleCostsALifeFromTheLastIconAndTheThirdEndsTheGame) {
    // The waits below add up to 7.1, 11.1 and 15.1 s, each just past one arrival, so exactly one
    // more life is gone at each check.
    EnterAndStart();
    // Bubbles made at 1, 5 and 9 s arrive unhit at 7, 11 and 15 s.
    const std::vector<std::pair<double, std::vector<bool>>> steps{
        {7.1, {true, true, false}}, {4.0, {true, false, false}}, {4.0, {false, false, false}}};
    int misses = 0;
    for (const auto& [seconds, icons] : steps) {
        RunFor(seconds);
        ++misses;
        SCOPED_TRACE(misses);
        // Sounds are counted from the beginning of the test, so the total must equal the misses so
        // far; a miss reported twice would fail here.
        EXPECT_EQ(Heard("Miss"), size_t(misses));
        EXPECT_EQ(Game()._lifes, 3 - misses);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Ui().Shown("UICanvas/GamePanel/TopBar/Life" + std::to_string(i)), icons[size_t(i)]);
    }
    EXPECT_FALSE(Game().IsGaming());
    EXPECT_TRUE(Ui().IsVisible(kOver));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：0");
    // The count at the end is only a baseline, so the test does not depend on how many bubbles the
    // end leaves behind.
    const size_t left = Bubbles().size();
    // Longer than two spawn gaps and a whole glide: a bubble still on its way would arrive in this
    // time and take the lives below 0.
    RunFor(10.0);
    EXPECT_EQ(Bubbles().size(), left) << "spawning stops with the game";
    EXPECT_EQ(Game()._lifes, 0);
}

TEST_F(ChineseDrummerTest, ADrumTapPopsOnlyTheOldestBubbleOverTheDrumAndSaysItsWord) {
    EnterAndStart();
    RunFor(5.1);
    ASSERT_EQ(Bubbles().size(), 2u);
    DrummerCharacter* older = Bubbles()[0];
    DrummerCharacter* newer = Bubbles()[1];
    // Both stand 60 pixels from the centre, and the newer is placed first, so neither distance nor
    // the order of placing can decide which one pops. Only age is left.
    OverDrum(newer, 60.0f);
    OverDrum(older, -60.0f);
    const std::string olderWord = older->Text;

    ASSERT_TRUE(Ui().Click(kDrum));
    EXPECT_EQ(Heard("Hit"), 1u);
    // The popped bubble has left the list but its object still exists, which is why its fields can
    // be read below.
    ASSERT_EQ(Bubbles().size(), 1u);
    EXPECT_EQ(Bubbles()[0], newer);
    EXPECT_TRUE(older->_isHit);
    EXPECT_FALSE(older->_drum.Get()->ActiveSelf());
    EXPECT_TRUE(older->_effect.Get()->ActiveSelf());
    EXPECT_EQ(Game()._score, 5);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "5");
    EXPECT_EQ(Heard(older->Clip->Name()), 1u) << olderWord;
    EXPECT_EQ(Game()._lifes, 3);

    // A handle notices when its object is destroyed; the raw pointer would dangle after the wait.
    Engine::Handle<Engine::GameObject> popped(older->GetGameObject());
    RunFor(1.6);
    EXPECT_FALSE(popped.Alive()) << "a popped bubble goes 1.5 s later";
    EXPECT_EQ(Game()._lifes, 3) << "a popped bubble never costs a life";
}

TEST_F(ChineseDrummerTest, EachBubbleShowsItsOwnWordAndAPopTakesOnlyItsOwnPicture) {
    EnterAndStart();
    RunFor(5.1);
    ASSERT_EQ(Bubbles().size(), 2u);
    DrummerCharacter* older = Bubbles()[0];
    DrummerCharacter* newer = Bubbles()[1];
    for (DrummerCharacter* bubble : {older, newer}) {
        Engine::Transform* own = bubble->GetTransform();
        // If a copy still pointed at the parts of the template or of another bubble, a pop would
        // hide the wrong picture. Being a child of the bubble's own transform rules that out.
        for (const Engine::Transform* part :
             {bubble->CharacterText.Get()->GetTransform(), bubble->_drum.Get()->GetTransform(),
              bubble->_effect.Get()->GetTransform(), bubble->_note.Get()->GetTransform()})
            EXPECT_TRUE(part->IsChildOf(own)) << "a part of the bubble itself";
        EXPECT_EQ(bubble->CharacterText.Get()->GetText(), bubble->Text);
    }
    OverDrum(older);
    ASSERT_TRUE(Ui().Click(kDrum));
    EXPECT_FALSE(older->_drum.Get()->ActiveSelf());
    EXPECT_TRUE(newer->_drum.Get()->ActiveInHierarchy()) << "the other bubble keeps its picture";
    EXPECT_FALSE(newer->_effect.Get()->ActiveSelf());
    // The template must stay active after a pop, as the parts hidden by a hit belong to the copy
    // alone.
    EXPECT_TRUE(Game().Character.Get()->GetTransform()->Find("Bubble")->GetGameObject()->ActiveSelf())
        << "and so does the template";
}

TEST_F(ChineseDrummerTest, ATapWithNoBubbleOverTheDrumOnlyStrikesIt) {
    EnterAndStart();
    // The bubble is only about 0.1 s old and still near the top, well away from the drum.
    RunFor(1.1);
    ASSERT_EQ(Bubbles().size(), 1u);
    ASSERT_TRUE(Ui().Click(kDrum));
    EXPECT_EQ(Heard("Hit"), 1u);
    EXPECT_EQ(Bubbles().size(), 1u);
    EXPECT_EQ(Game()._score, 0);
    // The struck picture shows even though nothing was popped, and it is back to normal within a
    // quarter of a second.
    EXPECT_EQ(Game().PlayerImage.Get()->Sprite(), Game().PlayerSpriteHit);
    RunFor(0.25);
    EXPECT_EQ(Game().PlayerImage.Get()->Sprite(), Game().PlayerSpriteNormal);
}

TEST_F(ChineseDrummerTest, PauseFreezesBubblesAndSpawningAndATapThenPopsWithoutPoints) {
    EnterAndStart();
    RunFor(1.1);
    ASSERT_EQ(Bubbles().size(), 1u);
    DrummerCharacter* bubble = Bubbles()[0];
    ASSERT_TRUE(Ui().Click(kPause));
    EXPECT_FALSE(Game().IsGaming());
    const Engine::Vector3 at = bubble->GetTransform()->Position();
    // Ten seconds would be enough for the 6 s glide to end and for two more spawns. The position
    // is compared exactly, since not even one frame may move the bubble.
    RunFor(10.0);
    EXPECT_EQ(bubble->GetTransform()->Position(), at);
    EXPECT_EQ(Bubbles().size(), 1u) << "no spawning and no miss while paused";
    EXPECT_EQ(Game()._lifes, 3);

    OverDrum(bubble);
    Game().HitDrum();  // the drum's button is under the settings panel; its handler still acts
    EXPECT_TRUE(bubble->_isHit);
    EXPECT_TRUE(Bubbles().empty());
    // Leaving the list does not depend on the game running, but scoring does: the same pop during
    // play gives 5 points.
    EXPECT_EQ(Game()._score, 0);

    ASSERT_TRUE(Ui().Click(kResume));
    EXPECT_TRUE(Game().IsGaming());
    // Together 2.8 and 0.3 s bracket the 3 s delay that follows a pause, as against 1 s after a
    // fresh start.
    RunFor(2.8);
    EXPECT_TRUE(Bubbles().empty());
    RunFor(0.3);
    EXPECT_EQ(Bubbles().size(), 1u) << "the first bubble after a pause comes 3 s later";
}

TEST_F(ChineseDrummerTest, ClosingTheSettingsAfterTheEndOrWithoutAGameResumesNothing) {
    Enter(ChineseDrummerScenes::kMain);
    // True opens the settings and false closes them. Here no game has begun, so there is nothing
    // to resume.
    Game().BtnPause(true);
    Game().BtnPause(false);
    EXPECT_FALSE(Game().IsGaming()) << "closing the settings never starts a game";

    ASSERT_TRUE(Ui().Click(kStart));
    Game().BtnPause(true);
    // The game ends while it is paused, so closing the settings must not bring back the state from
    // before the pause.
    Game().GameOver();
    Game().BtnPause(false);
    EXPECT_FALSE(Game().IsGaming());
    RunFor(10.0);
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(ChineseDrummerTest, RestartReloadsStraightIntoPlayOnceAndHomeOntoTheStartPanel) {
    EnterAndStart();
    Game().BtnRestart(true);
    // A few frames for the scene to reload and for the new manager to start.
    RunFrames(3);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(Game().IsGaming());
    // The flag is static and so outlives the scene that set it. Left set, it would send a later
    // load straight into play as well.
    EXPECT_FALSE(DrummerGameManager::_isRestart.IsSet()) << "used up by the scene start";

    Game().BtnRestart(false);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    EXPECT_FALSE(Game().IsGaming());
}

TEST_F(ChineseDrummerTest, EveryWordAppearsOncePerPassBeforeTheListIsShuffledAgain) {
    EnterAndStart();
    const size_t words = Game().TextData.TextDatas.size();
    ASSERT_GE(words, 2u);
    std::vector<std::string> seen;
    for (size_t i = 0; i < 2 * words; ++i) {
        // Spawns directly instead of waiting 4 s a bubble. Each call adds its bubble at the end of
        // the list, so the last one is the new one.
        Game().SpawnCharacters();
        seen.push_back(Bubbles().back()->Text);
    }
    for (size_t pass = 0; pass < 2; ++pass) {
        // Cuts the draws into whole passes: with 3 words, draws 0 to 2 and then 3 to 5. A set
        // drops repeats, so it reaches the full size only if no word came twice within the pass.
        const std::set<std::string> unique(seen.begin() + long(pass * words), seen.begin() + long((pass + 1) * words));
        EXPECT_EQ(unique.size(), words) << "pass " << pass;
    }
}

TEST(DrummerShuffle, ReturnsAPermutedCopyAndLeavesTheArrayAlone) {
    Engine::Random::Seed(3);
    for (size_t n : {0u, 1u, 2u, 9u}) {
        SCOPED_TRACE(n);
        std::vector<int> array(n);
        // Filled in rising order, so sorting the shuffled copy must give back exactly the
        // original, with nothing lost or doubled. Sizes 0 and 1 cover the arrays with nothing to
        // swap.
        std::iota(array.begin(), array.end(), 0);
        const std::vector<int> before = array;
        std::vector<int> shuffled = DrummerGameManager::GetShuffledArray(array);
        EXPECT_EQ(array, before);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, before);
    }
    // Over many draws every element reaches every place.
    std::set<std::pair<int, size_t>> places;
    const std::vector<int> three{0, 1, 2};
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> s = DrummerGameManager::GetShuffledArray(three);
        for (size_t k = 0; k < s.size(); ++k) places.insert({s[k], k});
    }
    // Three elements in three places make 9 pairs. With a fair shuffle, 200 draws practically
    // cannot miss one of them.
    EXPECT_EQ(places.size(), 9u);
}

}  // namespace
}  // namespace Lumora::Testing
