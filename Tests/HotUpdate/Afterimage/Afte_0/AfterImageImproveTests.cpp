/*
 * Plays the training that shows four pictures of a chosen skin in every light phase, in its flat
 * and split-screen forms. A test puts the skin choice into the preferences and the skin bundles
 * into the cache or the fake server, enters the scene, presses its buttons and lets time run. It
 * then reads the manager, the slots, the stored choice and the sounds heard. The stored choice and
 * the cached bundles have to be in place before the scene is entered or started, as that is when
 * they are used.
 */
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AImproveManager.h"
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AfterImageImproveScenes.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Tests/HotUpdate/Afterimage/Afte_0/AfterimageTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

class AfterImageImproveTest : public AfterimageTest {
protected:
    AfterImageImproveTest() : AfterimageTest(RegisterAfterImageImproveScenes) {}
    static AImproveManager& M() { return Manager<AImproveManager>(); }
    static Engine::Dropdown* Skins() {
        return UiDriver::Find("UICanvas/PanelMain/SkinDropdown")->GetComponent<Engine::Dropdown>();
    }
    // The pictures in the four slots, in slot order.
    static std::vector<const Engine::Sprite*> Slots() {
        // Slots switched off are left out, so the length of the result is also the number of
        // pictures showing. The pointers serve only to compare sprites by identity.
        std::vector<const Engine::Sprite*> shown;
        for (const auto& pic : M().Pic) {
            if (pic->GetGameObject()->ActiveSelf()) shown.push_back(pic->Sprite().get());
        }
        return shown;
    }
};

TEST_F(AfterImageImproveTest, EveryLightPhaseShowsFourPicturesOfTheSkinDrawnAnew) {
    // Six pictures for four slots, so both the choice and the order can change from phase to
    // phase.
    CacheBundle(kSecondSkin, SkinBundle(6));
    Engine::Prefs::SetInt(AImproveManager::kSkinKey, 1);
    Enter(AfterImageImproveScenes::kFlat);
    EXPECT_EQ(Skins()->Value(), 1) << "the stored skin is shown";
    EXPECT_FALSE(M().IsPlaying());

    Press("UICanvas/PanelMain/BtnStart");
    ASSERT_TRUE(M().IsPlaying()) << "a skin in the cache starts in the frame of the tap";
    EXPECT_EQ(M().abName, kSecondSkin);
    ASSERT_EQ(M().Skin.size(), 6u);
    const std::set<const Engine::Sprite*> skin = [] {
        std::set<const Engine::Sprite*> all;
        for (const auto& sprite : M().Skin) all.insert(sprite.get());
        return all;
    }();
    std::set<std::vector<const Engine::Sprite*>> arrangements;
    // Each turn reads the slots at the start of a light phase, then runs one light and one dark
    // interval to reach the start of the next.
    for (int phase = 0; phase < 8; ++phase) {
        const std::vector<const Engine::Sprite*> shown = Slots();
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(std::set<const Engine::Sprite*>(shown.begin(), shown.end()).size(), 4u) << "four different pictures";
        for (const Engine::Sprite* sprite : shown) EXPECT_TRUE(skin.count(sprite));
        arrangements.insert(shown);
        Run(M().IntervalLight + M().IntervalDark);
    }
    // Eight draws may repeat an arrangement by chance, so more than four different ones are asked
    // for, not eight.
    EXPECT_GT(arrangements.size(), 4u) << "the pictures are drawn anew at every light phase";
    // One flash at the start and one after each of the eight full cycles: 1 + 8 = 9.
    EXPECT_EQ(Heard("Flash"), 9u);
}

TEST_F(AfterImageImproveTest, AFailedDownloadSaysAResourceIsLostAndAnotherSkinCanBeStarted) {
    Enter(AfterImageImproveScenes::kFlat);
    Http->Reply(BundleUrl(kFirstSkin), 404, "");
    Press("UICanvas/PanelMain/BtnStart");
    RunFrames(10);
    EXPECT_FALSE(M().IsPlaying());
    EXPECT_TRUE(LogContains(SkinPicker::kResourceLost));
    EXPECT_FALSE(LogContains("皮肤包下载失败")) << "this training writes no error line";
    EXPECT_EQ(Engine::Prefs::GetInt(AImproveManager::kSkinKey, -1), 0) << "the choice is stored before the request";

    // The second skin is not in the cache but comes from the server, so the run may start some
    // frames after the tap, unlike a cached one.
    Http->Reply(BundleUrl(kSecondSkin), 200, SkinBundle(4));
    Skins()->SetValue(1);
    Press("UICanvas/PanelMain/BtnStart");
    ASSERT_TRUE(Rt().RunUntil([] { return M().IsPlaying(); }, 50));
    EXPECT_EQ(Engine::Prefs::GetInt(AImproveManager::kSkinKey, -1), 1);
    EXPECT_EQ(Slots().size(), 4u);
}

TEST_F(AfterImageImproveTest, TheSplitScreenFormStartsAtOnceWithARandomSkinItStores) {
    // Every skin of the list is cached, so whichever one is picked can start in the frame the
    // scene is entered.
    const std::vector<std::string>& names = LocalDataManager::GetInstance().SkinListNames();
    for (size_t i = 0; i < names.size(); ++i)
        CacheBundle(LocalDataManager::GetInstance().SkinConfigFileName(static_cast<int>(i)), SkinBundle(4));
    std::set<int> chosen;
    for (int run = 0; run < 12; ++run) {
        // Put back to 0 before every run, so a pick other than 0 read afterwards was stored by
        // this run and not left by the one before.
        Engine::Prefs::SetInt(AImproveManager::kSkinKey, 0);
        Enter(AfterImageImproveScenes::kSplitScreen);
        ASSERT_TRUE(M().IsPlaying()) << "no start panel, and the cached skin is at hand";
        const int stored = Engine::Prefs::GetInt(AImproveManager::kSkinKey, -1);
        EXPECT_EQ(M().abName, LocalDataManager::GetInstance().SkinConfigFileName(stored))
            << "the random pick is stored";
        EXPECT_EQ(Slots().size(), 4u);
        chosen.insert(stored);
    }
    EXPECT_GT(chosen.size(), 1u) << "a random skin at every start";
}

TEST_F(AfterImageImproveTest, AStoredSkinBeyondTheListShowsTheLastOne) {
    // 40 lies past the end of the list; the dropdown is expected at its last index, the number of
    // options less one.
    Engine::Prefs::SetInt(AImproveManager::kSkinKey, 40);
    Enter(AfterImageImproveScenes::kFlat);
    EXPECT_EQ(Skins()->Value(), static_cast<int>(Skins()->Options().size()) - 1);
}

TEST_F(AfterImageImproveTest, TheChosenRasterShowsBehindThePicturesInBothForms) {
    for (const char* scene : AfterImageImproveScenes::kAll) ExpectRasterBehindThePictures(scene);
}

}  // namespace
}  // namespace Lumora::Testing
