/*
 * Runs the training that shows one picture at a time, going through the slots of a group and then
 * on to the next group. The fixture finds out which group and slot are showing, and the tests step
 * from light phase to light phase and compare that with the expected order. The group to begin
 * with passes from one run to the next through the preferences, and GameStatic::IsGameMain decides
 * whether the flat scene opens on its start panel or goes straight into play. The flash sounds
 * count the light phases, and that count carries on when a scene is entered again.
 */
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AEManager.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementScenes.h"
#include "Tests/HotUpdate/Afterimage/Afte_0/AfterimageTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

class AfterimageEnhancementTest : public AfterimageTest {
protected:
    AfterimageEnhancementTest() : AfterimageTest(RegisterAfterimageEnhancementScenes) {}
    static AEManager& M() { return Manager<AEManager>(); }
    // The group and slot of the one picture shown, or {-1, -1} when none or more than one shows.
    static std::pair<int, int> Showing() {
        AEManager& m = M();
        std::pair<int, int> shown{-1, -1};
        int count = 0;
        for (size_t i = 0; i < m.Imgs.size(); ++i) {
            if (!m.Imgs[i]->GetGameObject()->ActiveSelf()) continue;
            ++count;
            for (size_t g = 0; g < m.Skins.size(); ++g) {
                if (m.Imgs[i]->Sprite() == m.Skins[g].Sprites[i]) shown = {static_cast<int>(g), static_cast<int>(i)};
            }
        }
        return count == 1 ? shown : std::pair<int, int>{-1, -1};
    }
};

TEST_F(AfterimageEnhancementTest, LightPhasesGoThroughTheGroupsSlotBySlotAndTheNextRunGoesOnFromTheStoredGroup) {
    Enter(AfterimageEnhancementScenes::kFlat);
    ASSERT_EQ(M().Imgs.size(), 3u);
    ASSERT_EQ(M().Skins.size(), 2u);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelMain")) << "the flat scene waits for its start button";
    EXPECT_FALSE(M().IsPlaying());

    Press("UICanvas/PanelMain/BtnStart");
    std::vector<std::pair<int, int>> seen;
    std::vector<int> stored;
    // The group and the stored round are read at the start of each light phase; the two runs then
    // cross the dark phase and end at the start of the next light one.
    for (int phase = 0; phase < 7; ++phase) {
        seen.push_back(Showing());
        stored.push_back(Engine::Prefs::GetInt(AEManager::kRoundKey, -1));
        EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelGame/BlackMask"));
        Run(M().IntervalLight);
        EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelGame/BlackMask")) << "the dark phase covers the picture";
        Run(M().IntervalDark);
    }
    // Two groups of three slots make six phases, so the seventh is back at the first slot of the
    // first group.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}};
    EXPECT_EQ(seen, expected);
    // The round is written when the last slot of a group comes up: 1 at the third phase, 2 at the
    // sixth. The 2 is already past the two groups, and a run that finds it begins with the first.
    EXPECT_EQ(stored, (std::vector<int>{-1, -1, 1, 1, 1, 2, 2})) << "stored once a group has been shown through";
    EXPECT_EQ(Heard("Flash"), 8u) << "the eighth light phase has just begun";

    // Each stored group as the next run finds it: a group past the list, or below it, starts with the first.
    for (const auto& [storedRound, firstGroup] : std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {7, 0}, {-3, 0}}) {
        SCOPED_TRACE(storedRound);
        Engine::Prefs::SetInt(AEManager::kRoundKey, storedRound);
        // With this flag off the scene skips its start panel, so the first picture can be checked
        // without a press.
        GameStatic::IsGameMain = false;
        Enter(AfterimageEnhancementScenes::kFlat);
        EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelMain")) << "a replay starts at once";
        EXPECT_EQ(Showing(), (std::pair<int, int>{firstGroup, 0}));
    }
}

TEST_F(AfterimageEnhancementTest, TheRunEndsAtTheFirstLightPhaseAfter120SecondsAndTheSettingsPanelHoldsIt) {
    Enter(AfterimageEnhancementScenes::kFlat);
    Press("UICanvas/PanelMain/BtnStart");
    // Light phases start every 7 s: the one at 119 s still shows, the one due at 126 s ends the run.
    Run(119.0);
    EXPECT_EQ(Heard("Flash"), 18u);
    EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelOver"));
    Run(6.9);
    EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelOver"));
    Run(kDt);
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelOver"));
    EXPECT_FALSE(M().IsPlaying());
    EXPECT_EQ(Heard("Flash"), 18u) << "the end shows no picture";

    // The settings panel: the time stands, the phase under way runs out, the next waits until it closes.
    Enter(AfterimageEnhancementScenes::kFlat);
    Press("UICanvas/PanelMain/BtnStart");
    Run(2.0);
    Press("UICanvas/PanelGame/GameBar/BtnSet");
    Run(30.0);
    // The panel opened at 2 s, and the 30 s spent in it do not count as training time.
    EXPECT_FLOAT_EQ(M().TrainingTime(), 2.0f);
    EXPECT_EQ(Heard("Flash"), 19u) << "no light phase while the settings show";
    EXPECT_TRUE(UiDriver::Shown("UICanvas/PanelGame/BlackMask"));
    Press("UICanvas/PanelSet/Box/BtnContinue");
    Run(kDt);
    EXPECT_EQ(Heard("Flash"), 20u) << "the held light phase comes as soon as the panel closes";
}

TEST_F(AfterimageEnhancementTest, TheEndPanelReloadsIntoANewRunOrTheStartPanel) {
    for (const bool main : {false, true}) {
        SCOPED_TRACE(main);
        Enter(AfterimageEnhancementScenes::kFlat);
        Press("UICanvas/PanelMain/BtnStart");
        Run(126.0);
        ASSERT_TRUE(UiDriver::Shown("UICanvas/PanelOver"));
        Press(main ? "UICanvas/PanelOver/Box/BtnMenu" : "UICanvas/PanelOver/Box/BtnAgain");
        // The button loads the scene again, so some frames have to pass before the panels and the
        // manager belong to the new one.
        RunFrames(2);
        EXPECT_EQ(GameStatic::IsGameMain, main);
        EXPECT_EQ(UiDriver::Shown("UICanvas/PanelMain"), main);
        // The manager is fetched anew, since the reload replaces the one that played the last run.
        EXPECT_EQ(Manager<AEManager>().IsPlaying(), !main);
    }
}

TEST_F(AfterimageEnhancementTest, TheSplitScreenFormStartsAtOnceWithThePicturesSeenByBothEyes) {
    Enter(AfterimageEnhancementScenes::kSplitScreen);
    EXPECT_TRUE(M().IsPlaying());
    EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelMain"));
    EXPECT_EQ(Showing(), (std::pair<int, int>{0, 0}));
    auto* game = UiDriver::Find("GameCanvas")->GetComponent<Engine::Canvas>();
    // A world-space canvas is drawn by the cameras that see its layer, so both eye cameras have to
    // include that layer for the picture to reach both eyes.
    EXPECT_EQ(game->GetRenderMode(), Engine::RenderMode::WorldSpace);
    for (const char* eye : {"LCamera", "RCamera"}) {
        EXPECT_TRUE(UiDriver::Find(eye)->GetComponent<Engine::Camera>()->SeesLayer(game->GetGameObject()->Layer()));
    }
}

TEST_F(AfterimageEnhancementTest, TheChosenRasterShowsBehindThePicturesInBothForms) {
    for (const char* scene : AfterimageEnhancementScenes::kAll) ExpectRasterBehindThePictures(scene);
}

}  // namespace
}  // namespace Lumora::Testing
