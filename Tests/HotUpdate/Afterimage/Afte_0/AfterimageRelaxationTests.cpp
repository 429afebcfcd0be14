/*
 * Checks which video the relaxation scene asks for, that its music plays, and what the settings
 * panel does to it. The fixture points the content address at a test host and holds the fake
 * server's answers, so the tests judge a run by the requests made and by the loader's address, not
 * by a video playing. The flat form takes its video from the stored choice, while the split-screen
 * form draws one at random and leaves the stored value as it was. The request log is cleared
 * before each scene entry where requests are counted.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/Video/VideoPlayer.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AIRGameController.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AfterimageRelaxationScenes.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Tests/HotUpdate/Afterimage/Afte_0/AfterimageTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Lumora::Testing {
namespace {

constexpr const char* kTessival = "https://content.test/Tessival";

class AfterimageRelaxationTest : public AfterimageTest {
protected:
    AfterimageRelaxationTest() : AfterimageTest(RegisterAfterimageRelaxationScenes) {}
    void SetUp() override {
        // The base set-up runs first and the address is replaced after it, before any test enters
        // a scene and builds a video address from it.
        AfterimageTest::SetUp();
        HttpsConfig::ResourceUrl2 = kTessival;
        Http->SetHold(true);
    }
    static AIRGameController& M() { return Manager<AIRGameController>(); }
    static std::string Video(const std::string& name) {
        return std::string(kTessival) + "/VideoPlayer/AfterimageRelaxation/" + name + ".mp4";
    }
    // The videos asked of the content server.
    size_t Requests() const {
        // Sums over all three videos, so a result of 1 also rules out that the others were loaded
        // along with the chosen one.
        size_t n = 0;
        for (const char* v : {"StarrySky", "BalloonVortex", "UnderwaterWorld"}) n += Http->CountFor(Video(v));
        return n;
    }
};

TEST_F(AfterimageRelaxationTest, TheFlatSceneStartsTheStoredVideoWithItsMusic) {
    // A stored 9 is past the three videos and ends at the last, the same one that a stored 2
    // gives.
    for (const auto& [stored, video] :
         std::vector<std::pair<int, std::string>>{{0, "StarrySky"}, {2, "UnderwaterWorld"}, {9, "UnderwaterWorld"}}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetInt(AIRGameController::kVideoKey, stored);
        // Without this the requests of the earlier cases would be counted again and the expected 1
        // would hold only for the first.
        Http->Clear();
        Enter(AfterimageRelaxationScenes::kFlat);
        EXPECT_TRUE(UiDriver::Shown("UICanvas/MainPanel")) << "the flat scene waits for its start";
        Press("UICanvas/MainPanel/BtnStart");
        Step();
        EXPECT_FALSE(UiDriver::Shown("UICanvas/MainPanel"));
        EXPECT_TRUE(UiDriver::Shown("UICanvas/GamePanel"));
        EXPECT_EQ(M().LoadVideoUrl->VideoUrl(), Video(video));
        EXPECT_EQ(M().LoadVideoUrl->VideoName(), AIRGameController::kVideoName);
        EXPECT_EQ(Requests(), 1u);
        EXPECT_TRUE(M().audioSource->IsPlaying());
        // Compared with the dropdown and not with the number put in, as that may lie outside the
        // list.
        EXPECT_EQ(Engine::Prefs::GetInt(AIRGameController::kVideoKey, -1), M().DropdownSkin->Value());
    }
}

TEST_F(AfterimageRelaxationTest, TheSplitScreenSceneLoadsOneRandomVideoAndKeepsTheDropdownsValue) {
    std::set<std::string> played;
    for (int run = 0; run < 12; ++run) {
        // The stored value is fixed at 1 for every run, so a random video that was written back
        // over it would show up in the check below.
        Engine::Prefs::SetInt(AIRGameController::kVideoKey, 1);
        Http->Clear();
        Enter(AfterimageRelaxationScenes::kSplitScreen);
        Step();
        EXPECT_TRUE(UiDriver::Shown("GameCanvas/GamePanel")) << "straight into play";
        EXPECT_EQ(Requests(), 1u) << "one video is loaded";
        played.insert(M().LoadVideoUrl->VideoUrl());
        EXPECT_EQ(Engine::Prefs::GetInt(AIRGameController::kVideoKey, -1), 1) << "the dropdown's value is stored";
    }
    // Twelve starts; a single address in the set would mean that the stored value and not chance
    // chose the video.
    EXPECT_GT(played.size(), 1u) << "a random video at every start";
}

TEST_F(AfterimageRelaxationTest, TheSettingsPanelPausesContinuesAndRestarts) {
    Enter(AfterimageRelaxationScenes::kFlat);
    Press("UICanvas/MainPanel/BtnStart");
    Press("UICanvas/GamePanel/GameBar/BtnSet");
    EXPECT_TRUE(UiDriver::Shown("UICanvas/SettingPanel"));
    Press("UICanvas/SettingPanel/Box/BtnContinue");
    EXPECT_FALSE(UiDriver::Shown("UICanvas/SettingPanel"));
    // Lets the music move on from its beginning, so that a time of 0 after the restart shows it
    // was wound back.
    RunFor(2.0);
    Press("UICanvas/GamePanel/GameBar/BtnSet");
    Press("UICanvas/SettingPanel/Box/BtnRestart");
    EXPECT_FALSE(UiDriver::Shown("UICanvas/SettingPanel"));
    EXPECT_FLOAT_EQ(M().audioSource->Time(), 0.0f);
    EXPECT_TRUE(M().audioSource->IsPlaying());
    Press("UICanvas/GamePanel/GameBar/BtnSet");
    // The home button leads back through a new start of the scene, which needs a few frames before
    // the main panel shows.
    Press("UICanvas/SettingPanel/Box/BtnHome");
    RunFrames(2);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/MainPanel"));
}

TEST_F(AfterimageRelaxationTest, TheChosenRasterShowsBehindTheVideoInBothForms) {
    for (const char* scene : AfterimageRelaxationScenes::kAll) ExpectRasterBehindThePictures(scene);
}

}  // namespace
}  // namespace Lumora::Testing
