/*
 * Plays the picture-flashing scenes through their buttons and checks the timing of the show. One
 * show is a picture on white followed by black, five seconds together, and each picture is shown
 * twice, so twelve pictures fill the 120 s of a game. The tests enter a scene, press through its
 * panels, advance the clock in 0.1 s steps and read the controller's public state, the sounds
 * heard and the visible panels. They cover full and short skins, a skin that is late or empty,
 * replay against return to the menu, and the raster layer.
 */
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PSTGameController.h"
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PostImageSystemTrainingScenes.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Tests/HotUpdate/Afterimage/Afte_0/AfterimageTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

class PostImageSystemTrainingTest : public AfterimageTest {
protected:
    PostImageSystemTrainingTest() : AfterimageTest(RegisterPostImageSystemTrainingScenes) {}
    static PSTGameController& M() { return Manager<PSTGameController>(); }
    // Reads the picture object's own active flag, which is what changes between picture and black;
    // a hidden parent would not show up here.
    static bool PictureShown() { return M().Item->GetGameObject()->ActiveSelf(); }
    static Engine::Color Background() { return M().BlackPanel->Color(); }
    // Takes the flat scene from its main panel to a started game. Bundles and the stored skin
    // number must be set before the call, since the buttons act on them.
    void StartFlat() {
        Enter(PostImageSystemTrainingScenes::kFlat);
        Press("UICanvas/MainPanel/BtnNext");
        Press("UICanvas/StartPanel/BtnStart");
    }
};

TEST_F(PostImageSystemTrainingTest, TwelvePicturesEachShownTwiceFillTheTwoMinutes) {
    CacheBundle(kFirstSkin, SkinBundle(12));
    Enter(PostImageSystemTrainingScenes::kFlat);
    Press("UICanvas/MainPanel/BtnNext");
    EXPECT_EQ(Engine::Prefs::GetInt(PSTGameController::kSkinKey, -1), 0);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/StartPanel"));
    EXPECT_EQ(Heard(PSTGameController::kIntroVoice), 1u);
    Press("UICanvas/StartPanel/BtnStart");
    ASSERT_TRUE(M().isGame);

    std::vector<const Engine::Sprite*> order;
    for (int show = 0; show < 24; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(PictureShown());
        EXPECT_EQ(Background(), Engine::Color::white);
        // Pictures are recorded by address, so the comparison after the loop is about identity and
        // not about similar content.
        order.push_back(M().Item->Sprite().get());
        Run(M().showDuration);
        EXPECT_FALSE(PictureShown());
        EXPECT_EQ(Background(), Engine::Color::black);
        EXPECT_EQ(UiDriver::Shown("UICanvas/OverPanel"), false);
        // The black phase is split so that its last 0.1 s step stands alone. In the final show
        // this proves that the end panel is still absent one step before 120 s and appears with
        // that step.
        Run(M().hideDuration - kDt);
        EXPECT_FALSE(UiDriver::Shown("UICanvas/OverPanel"));
        Run(kDt);
    }
    for (size_t j = 0; j < 12; ++j) {
        // Shows 2j and 2j + 1 belong to picture j: shows 4 and 5, for example, are both Skins[2].
        EXPECT_EQ(order[2 * j], order[2 * j + 1]) << "each picture twice";
        EXPECT_EQ(order[2 * j], M().Skins[j].get()) << "in the shuffled order";
    }
    EXPECT_TRUE(UiDriver::Shown("UICanvas/OverPanel")) << "the end comes with the last black";
    EXPECT_FALSE(M().isGame);
    EXPECT_EQ(Heard(PSTGameController::kEndVoice), 1u);
    EXPECT_EQ(Heard(PSTGameController::kFlipVoice), 23u) << "after every black but the last";
    EXPECT_FALSE(M().ShowRunning()) << "the show ends back at its first picture";
}

TEST_F(PostImageSystemTrainingTest, FewerPicturesStartAgainFromTheFirstAndTheShowEndsWhenItComesBackToIt) {
    CacheBundle(kFirstSkin, SkinBundle(5));
    StartFlat();
    const Engine::Sprite* first = M().Skins[0].get();
    // Five pictures, twice each, at 5 s a show make a round of 50 s, so at this moment the second
    // round begins.
    Run(50.0);
    EXPECT_EQ(M().Item->Sprite().get(), first) << "the sixth show of a five-picture skin is the first picture";
    Run(70.0);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/OverPanel"));
    // 120 s end in the middle of the third round; the show goes on silently to the end of that round.
    EXPECT_TRUE(M().ShowRunning());
    const size_t flips = Heard(PSTGameController::kFlipVoice);
    // The third round runs from 100 s to 150 s. The game ended at 120 s, so 30 s more reach the
    // end of the round, and the flip count must not move in that time.
    Run(30.0);
    EXPECT_FALSE(M().ShowRunning());
    EXPECT_EQ(Heard(PSTGameController::kFlipVoice), flips);
}

TEST_F(PostImageSystemTrainingTest, NoTimeCountsUntilThePicturesAreThereAndASkinWithoutPicturesHoldsNothing) {
    // With responses held back and no bundle cached, the first skin stays on its way for as long
    // as the test likes.
    Http->SetHold(true);
    StartFlat();
    Run(10.0);
    EXPECT_FALSE(M().isGame);
    EXPECT_FLOAT_EQ(M().TotalTime, 120.0f);

    CacheBundle(kSecondSkin, SkinBundle(0));
    // Skin number 1 is the second row of the skin table, which is the empty bundle just cached.
    Engine::Prefs::SetInt(PSTGameController::kSkinKey, 1);
    StartFlat();
    RunFrames(5);
    EXPECT_FALSE(M().isGame);
    EXPECT_FALSE(M().ShowRunning());
    EXPECT_TRUE(LogContains(SkinPicker::kResourceLost));
}

TEST_F(PostImageSystemTrainingTest, AReplayOfTheSplitScreenFormRunsOneShowWithARandomSkinLeftUnstored) {
    const size_t skins = LocalDataManager::GetInstance().SkinListNames().size();
    // Any skin may be drawn, so each one in the list gets a cached bundle.
    for (size_t i = 0; i < skins; ++i)
        CacheBundle(LocalDataManager::GetInstance().SkinConfigFileName(static_cast<int>(i)), SkinBundle(3));
    std::set<std::string> chosen;
    for (int run = 0; run < 12; ++run) {
        // A known stored value before each entry makes it visible if the random pick were written
        // back.
        Engine::Prefs::SetInt(PSTGameController::kSkinKey, 1);
        Enter(PostImageSystemTrainingScenes::kSplitScreen);
        EXPECT_TRUE(M().isGame);
        chosen.insert(M().abName);
        EXPECT_EQ(Engine::Prefs::GetInt(PSTGameController::kSkinKey, -1), 1) << "the random pick is not stored";
    }
    EXPECT_GT(chosen.size(), 1u) << "a random skin at every start";

    Run(120.0);
    ASSERT_TRUE(UiDriver::Shown("UICanvas/OverPanel"));
    Press("UICanvas/OverPanel/Box/BtnAgain");
    RunFrames(2);
    EXPECT_FALSE(PSTGameController::isStart);
    EXPECT_TRUE(M().isGame);
    // One show: a second would put a picture up, or sound a flip, off the 5 s beat.
    const size_t flips = Heard(PSTGameController::kFlipVoice);
    // One extra step goes past the change to black, which absorbs the time the two reload frames
    // took; the hide time that follows then lands just after the next picture comes up.
    Run(M().showDuration + kDt);
    EXPECT_FALSE(PictureShown());
    Run(M().hideDuration);
    EXPECT_EQ(Heard(PSTGameController::kFlipVoice), flips + 1);
    EXPECT_TRUE(PictureShown());
}

TEST_F(PostImageSystemTrainingTest, TheMainPanelComesBackFromTheEndOnlyWhenAsked) {
    CacheBundle(kFirstSkin, SkinBundle(12));
    StartFlat();
    Run(120.0);
    // The menu button and the again button both leave the end panel, but only the first may bring
    // the main panel back, so the test goes through a whole game for each.
    Press("UICanvas/OverPanel/Box/BtnMenu");
    RunFrames(2);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/MainPanel"));
    EXPECT_FALSE(M().isGame);

    Press("UICanvas/MainPanel/BtnNext");
    Press("UICanvas/StartPanel/BtnStart");
    Run(120.0);
    Press("UICanvas/OverPanel/Box/BtnAgain");
    RunFrames(2);
    EXPECT_FALSE(UiDriver::Shown("UICanvas/MainPanel"));
    EXPECT_TRUE(M().isGame) << "a replay starts the show at once";
}

TEST_F(PostImageSystemTrainingTest, TheChosenRasterShowsBehindThePicturesInBothForms) {
    for (const char* scene : PostImageSystemTrainingScenes::kAll) ExpectRasterBehindThePictures(scene);
}

}  // namespace
}  // namespace Lumora::Testing
