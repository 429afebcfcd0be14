/*
 * Plays the drag-and-match game in a loaded scene and checks placing, matching, the clock, pause,
 * the end and reloads. The fixture enters the main scene, clicks the buttons, drags the piece with
 * pointer events given in world coordinates and lets game time run. The tests then read the
 * outcome from the manager, the UI and the stored preferences. GameStatic, the stored difficulty
 * and the isGame flag steer how the scene opens, so a test that depends on them sets them before
 * Enter.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiPlayer.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/WorldPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

constexpr const char* kPlay = "UICanvas/Panel_Main/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/Panel_Set/Box/BtnResume";
constexpr const char* kEnd = "UICanvas/Panel_End";
constexpr const char* kScore = "UICanvas/GamePanel/TopBar/Score";
constexpr const char* kTime = "UICanvas/GamePanel/TopBar/TextGameTime";

class VizezidiTest : public SceneTest {
protected:
    VizezidiTest() : SceneTest({.Physics2D = true, .Register = RegisterVizezidiScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Engine::Random::Seed(8);
    }
    // GameTrainDifficulty and IsGameMain are statics that outlive the scene, and tests here change
    // them directly or through LoadScene. Putting back 0 and true lets the next test open on the
    // start panel at level 0.
    void TearDown() override {
        GameStatic::GameTrainDifficulty = 0;
        GameStatic::IsGameMain = true;
        SceneTest::TearDown();
    }

    // The instance is looked up on each call and not kept, because LoadScene replaces the scene in
    // the middle of a test.
    static VizezidiGameManager& Game() { return *VizezidiGameManager::Instance.Get(); }
    static Engine::Transform* Animal() { return Game().vizezidiPlayer.Get()->GetTransform(); }
    static Engine::Transform* Piece() { return Game().vizezidiMove.Get()->GetTransform(); }

    void EnterAndPlay() {
        Enter(VizezidiScenes::kMain);
        ASSERT_TRUE(Ui().Click(kPlay));
        ASSERT_TRUE(VizezidiGameManager::isGame.IsSet());
    }
    void Press() { WorldPointer(Rt()).Press(Piece()->Position()); }
    void MoveTo(Engine::Vector3 world) { WorldPointer(Rt()).MoveTo(world); }
    // The pointer is let go at the piece's own position, so after a drag that is wherever the
    // piece was carried to.
    void Release() { WorldPointer(Rt()).Release(Piece()->Position()); }

    // Pressed, carried onto the animal and let go there.
    void DropOnAnimal() {
        Press();
        MoveTo(Animal()->Position());
        Release();
    }
    // One axis is enough: centres a full width or a full height from each other count as apart.
    // With a width of 5.4, centres at x -2.7 and 2.7 are apart even at the same y.
    static bool Apart() {
        const Engine::Vector3 a = Animal()->Position(), p = Piece()->Position();
        return std::abs(a.x - p.x) >= Game().width || std::abs(a.y - p.y) >= Game().height;
    }
    // PointRect holds half extents around the origin and the centre alone is tested: with x at
    // 5.4, a centre at -5.4 still passes.
    static bool InView(const Engine::Transform* t) {
        const Engine::Vector3 p = t->Position();
        return std::abs(p.x) <= Game().PointRect.x && std::abs(p.y) <= Game().PointRect.y;
    }
};

TEST_F(VizezidiTest, FromACourseTagZeroShowsAndPlayPlacesBothPiecesApartWithFiveMinutesOnTheClock) {
    Enter(VizezidiScenes::kMain);
    EXPECT_TRUE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level0"));
    EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level1"));
    EXPECT_NEAR(Game().PointRect.y, 9.6f, 1e-4f);
    EXPECT_NEAR(Game().PointRect.x, 5.4f, 1e-4f);
    EXPECT_NEAR(Game().width, 5.4f, 1e-3f);
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_FALSE(Ui().Shown("UICanvas/Panel_Select"));
    EXPECT_FALSE(Ui().Shown("UICanvas/Panel_Main"));
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Engine::Prefs::GetInt(VizezidiGameManager::kDifficultyKey, -1), 0);
    EXPECT_TRUE(Apart());
    EXPECT_TRUE(InView(Animal()) && InView(Piece()));
    EXPECT_EQ(Ui().TextOf(kTime), "300");
    EXPECT_FALSE(Game().vizezidiPlayer.Get()->animator.Get()->Enabled());
    // The extra 0.05 s puts the reading just past the third tick, 300 - 3 = 297, and not on its
    // edge.
    RunFor(3.05);
    EXPECT_EQ(Game().Timer, 297) << "one tick a second";
    EXPECT_EQ(Ui().TextOf(kTime), "297");
}

TEST_F(VizezidiTest, AChoosingCourseOpensTheChooserAndTheChoiceIsStoredAndPlayed) {
    // 3 lies outside the levels 0 to 2, so no level badge shows and Play leads to the chooser
    // instead of straight into a game. It has to be set before Enter.
    GameStatic::GameTrainDifficulty = 3;
    Enter(VizezidiScenes::kMain);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level" + std::to_string(i)));
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/Panel_Select"));
    EXPECT_FALSE(VizezidiGameManager::isGame.IsSet());
    ASSERT_TRUE(Ui().Click("UICanvas/Panel_Select/Box/BtnHard"));
    EXPECT_FALSE(Ui().Shown("UICanvas/Panel_Select"));
    EXPECT_EQ(Engine::Prefs::GetInt(VizezidiGameManager::kDifficultyKey, -1), 2);
    EXPECT_TRUE(Game().vizezidiPlayer.Get()->animator.Get()->Enabled()) << "the hardest level hops";
    const Engine::Vector3 before = Animal()->Position();
    RunFor(1.0);
    EXPECT_NE(Animal()->Position(), before) << "and wanders";
}

TEST_F(VizezidiTest, ADropOnTheAnimalMatchesOnceWithNewColoursAndPlaces) {
    EnterAndPlay();
    // Carried across the animal, still held: no match.
    Press();
    MoveTo(Animal()->Position());
    RunFor(0.5);
    EXPECT_EQ(Game()._score, 0);

    Release();
    EXPECT_EQ(Game()._score, 1);
    EXPECT_EQ(Ui().TextOf(kScore), "1");
    // The three counts are summed because the test does not fix which match sound plays. A total
    // of 1 means that one match made one sound.
    EXPECT_EQ(Heard("Match0") + Heard("Match1") + Heard("Match2"), 1u);
    EXPECT_FALSE(Game().IsCollision);
    EXPECT_TRUE(Apart()) << "difficulty 0 places both anew";
    const Engine::Color animal = Game().vizezidiPlayer.Get()->sprite.Get()->Color();
    const Engine::Color piece = Game().vizezidiMove.Get()->sprite.Get()->Color();
    EXPECT_TRUE((animal == CourseGame::kRed && piece == CourseGame::kBlue) ||
                (animal == CourseGame::kBlue && piece == CourseGame::kRed));

    // Put back over the animal without a new press: nothing.
    Piece()->SetPosition(Animal()->Position());
    RunFor(0.5);
    EXPECT_EQ(Game()._score, 1);
    DropOnAnimal();
    EXPECT_EQ(Game()._score, 2) << "a new press, a new match";
}

TEST_F(VizezidiTest, TheWanderingAnimalMatchesAPieceLeftInItsWayAndHeadsForTheCentreWhenThePieceIsFar) {
    // With IsGameMain false the scene skips the start panel and takes its difficulty from the
    // preferences. Both are set before Enter, and EnterAndPlay is not used because there is no
    // Play button to click.
    GameStatic::IsGameMain = false;
    Engine::Prefs::SetInt(VizezidiGameManager::kDifficultyKey, 1);
    Enter(VizezidiScenes::kMain);
    ASSERT_TRUE(VizezidiGameManager::isGame.IsSet()) << "straight into play at the stored difficulty";
    EXPECT_FALSE(Game().vizezidiPlayer.Get()->animator.Get()->Enabled());
    Piece()->SetPosition({4.0f, -8.0f, 0.0f});
    RunFor(3.1);
    EXPECT_EQ(Game().GlideTarget(), (Engine::Vector3{0.0f, 0.0f, 0.0f})) << "far from the piece: the centre";

    // A piece pressed and let go where the animal is heading is matched when the animal gets there.
    Press();
    Release();
    // The piece is moved by hand, not dragged. The press and release before it are what let the
    // match count: without a new press, a piece put over the animal scores nothing.
    Piece()->SetPosition(Game().GlideTarget());
    RunFor(3.1);
    EXPECT_EQ(Game()._score, 1);
    // The centre is now taken by the piece: the next glide goes elsewhere, clear of it.
    const Engine::Vector3 to = Game().GlideTarget(), p = Piece()->Position();
    EXPECT_TRUE(std::abs(to.x - p.x) >= Game().width || std::abs(to.y - p.y) >= Game().height);
}

TEST_F(VizezidiTest, PauseHoldsTheClockTheAnimalAndTheDragsAndTheEndComesAtZero) {
    EnterAndPlay();
    ASSERT_TRUE(Ui().Click(kPause));
    const int timer = Game().Timer;
    const Engine::Vector3 piece = Piece()->Position();
    RunFor(5.0);
    EXPECT_EQ(Game().Timer, timer);
    Press();
    MoveTo(Animal()->Position());
    EXPECT_EQ(Piece()->Position(), piece) << "no drag while paused";
    Release();
    EXPECT_EQ(Game()._score, 0);
    ASSERT_TRUE(Ui().Click(kResume));

    // This cuts short the 300 s wait. From 2, the first 1.05 s brings the clock to 1 with the game
    // still on, and the next 1.0 s brings it to 0, where the end panel opens.
    Game().Timer = 2;
    RunFor(1.05);
    EXPECT_FALSE(Ui().IsVisible(kEnd));
    RunFor(1.0);
    EXPECT_TRUE(Ui().IsVisible(kEnd));
    EXPECT_FALSE(VizezidiGameManager::isGame.IsSet());
    EXPECT_EQ(Ui().TextOf(kTime), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/Panel_End/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/Panel_End/Box/HighScore"), "历史最佳：0");
    RunFor(3.0);
    EXPECT_EQ(Game().Timer, 0) << "the clock stops with the game";
    DropOnAnimal();
    EXPECT_EQ(Game()._score, 0) << "no match after the end";
}

TEST_F(VizezidiTest, AFlagLeftRunningIsClearedSoTheStartPanelHasNoClock) {
    // The flag is static, so it can be set before the scene exists. If Enter kept it, the clock
    // would run behind the start panel and 3 s would take it from 300 to 297.
    VizezidiGameManager::isGame.Set(true);
    Enter(VizezidiScenes::kMain);
    EXPECT_FALSE(VizezidiGameManager::isGame.IsSet());
    RunFor(3.0);
    EXPECT_EQ(Game().Timer, 300);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/Panel_Main"));
}

TEST_F(VizezidiTest, ReloadsByNameStraightIntoPlayOrOntoTheStartPanelAndMusicOnMutes) {
    EnterAndPlay();
    Engine::Toggle* music = Ui().Find("UICanvas/Panel_Set/Box/MusicToggle")->GetComponent<Engine::Toggle>();
    // The handler is called directly and the toggle stays in the state it has, so the expected
    // volume is worked out from that state: on gives 0, off gives 1.
    Game().Toggle_Music(music);
    EXPECT_EQ(Engine::AudioListener::Volume(), music->IsOn() ? 0.0f : 1.0f);

    // The reload needs a few frames before its result can be read. `music` belongs to the scene
    // being left and must not be used past this point.
    Game().LoadScene(false);
    RunFrames(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(VizezidiGameManager::isGame.IsSet());
    EXPECT_FALSE(Ui().Shown("UICanvas/Panel_Main"));
    Game().LoadScene(true);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/Panel_Main"));
    EXPECT_FALSE(VizezidiGameManager::isGame.IsSet());
}

}  // namespace
}  // namespace Lumora::Testing
