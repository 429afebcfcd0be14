// Every row of the shipped scene table, entered as the app enters it: the boot and its first screen, then the scene
// switcher with the package the content builder made from the scene's recipe, served by a real server process. The
// scene then runs a few hundred frames under taps scattered over the screen, buttons included; a tap that rightly
// leaves it (home, back, a course) is followed to its end and the scene entered again. At the end the scene must be
// up, with nothing in the log at error level or above. A new row is a new case here without a line of test code.
#include "Engine/Core/Log.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Model/Tables/NativeSceneConfig.h"
#include "Scripts/View/BootScenes.h"
#include "Tests/App/RealServerFixture.h"
#include "Tests/Support/ShellProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Lumora::Testing::ShellProbe;

// Error lines the product writes on purpose, each exactly as written.
const std::set<std::string> kDeliberateErrors = {
    "上线检查开启！",  // the personal centre's check-for-updates row reports itself through the error log
};

// Bounds each wait for the boot, a download or a scene change. A sanitizer build on a loaded machine takes far longer
// than the usual bound; this still stays under the test runner's timeout, so a wait that never ends fails here.
constexpr double kPatienceSeconds = 150.0;

constexpr int kTaps = 40;
constexpr int kFramesBetweenTaps = 5;  // with the tap's own three: 320 frames

std::vector<std::string> TableScenes() {
    std::ifstream in(std::filesystem::path(LUMORA_SOURCE_ROOT) / "Resources/Tables/NativeSceneConfig.json");
    const auto table = nlohmann::json::parse(in).get<NativeSceneConfig>();
    std::vector<std::string> scenes;
    for (const auto& row : table.Configs) scenes.push_back(row.SceneName);
    return scenes;
}

class EverySceneTest : public Lumora::Testing::RealServerTest, public ::testing::WithParamInterface<std::string> {
protected:
    EverySceneTest() : RealServerTest(Stage{.Physics2D = true, .Physics3D = true}) {}

    // Through the switcher, as every screen enters another; true once the scene is up and the loading panel gone.
    bool EnterThroughTheSwitcher(const std::string& scene) {
        AssetPackageRequest::Instance->UpdatePackage(scene);
        EXPECT_TRUE(ShellProbe::LoadingScene()) << "the switcher did not take " << scene;
        return StepUntil([&] { return !ShellProbe::LoadingScene(); }, kPatienceSeconds) &&
               Rt().ActiveSceneName() == scene;
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& m : Logs()) {
            const bool error = m.type == Engine::LogType::Error || m.type == Engine::LogType::Exception;
            if (error && !kDeliberateErrors.count(m.text)) lines.push_back(m.text);
        }
        return lines;
    }
};

TEST_P(EverySceneTest, RunsUnderScatteredTapsWithoutAnError) {
    const std::string scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    ASSERT_TRUE(StepUntil([&] { return ShellProbe::Entered(Rt(), GameStatic::MainPackageName); }, kPatienceSeconds))
        << "the boot did not reach its first screen";

    ASSERT_TRUE(EnterThroughTheSwitcher(scene)) << "active: " << Rt().ActiveSceneName();
    // The boot's own work is to hand over to the first screen, which is then the screen under the taps.
    const std::string& first = GameStatic::MainPackageName;
    const std::string under = scene == BootScenes::kAppBoot ? first : scene;
    if (scene == BootScenes::kAppBoot) {
        ASSERT_TRUE(StepUntil([&] { return ShellProbe::Entered(Rt(), first); }, kPatienceSeconds))
            << "the boot did not hand over";
    }

    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(scene)));
    std::uniform_real_distribution<float> across(0.03f, 0.97f);
    int left = 0;
    for (int i = 0; i < kTaps; ++i) {
        Ui().Tap({across(random) * static_cast<float>(Engine::Screen::Width()),
                  across(random) * static_cast<float>(Engine::Screen::Height())});
        RunFrames(kFramesBetweenTaps);
        if (!ShellProbe::Entered(Rt(), under)) {
            ++left;
            ASSERT_TRUE(StepUntil([&] { return !ShellProbe::LoadingScene(); }, kPatienceSeconds))
                << "a tap's scene change never ended";
            ASSERT_TRUE(EnterThroughTheSwitcher(under)) << "active: " << Rt().ActiveSceneName();
        }
    }
    RecordProperty("LeftThroughATap", left);

    EXPECT_TRUE(ShellProbe::Entered(Rt(), under)) << "active: " << Rt().ActiveSceneName();
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, EverySceneTest, ::testing::ValuesIn(TableScenes()),
                         [](const ::testing::TestParamInfo<std::string>& tested) { return tested.param; });

}  // namespace
