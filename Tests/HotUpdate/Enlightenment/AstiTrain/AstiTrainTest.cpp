/*
 * Drives the training through its own buttons and samples the screen frame by frame. Start builds
 * on Choose, and RunThrough asks ShownPicture before every step to collect the order of the
 * pictures. A scene must be entered first, since the manager accessors dereference whatever they
 * find at the root path.
 */
#include "Tests/HotUpdate/Enlightenment/AstiTrain/AstiTrainTest.h"

#include "Engine/Net/IHttpClient.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"

namespace Lumora::Testing {

namespace {

const char* const kRows = R"({"ChinaSceneName":"散光轴位训练","SceneName":"AstiTrain","PackageName":"AstiTrain",
    "SceneFilePath":"AstiTrain.scene","SubcontractingName":"AstiTrain","type":"Enlightenment"},
    {"ChinaSceneName":"散光轴位训练（眼镜）","SceneName":"AstiTrainVR","PackageName":"AstiTrain",
    "SceneFilePath":"AstiTrainVR.scene","SubcontractingName":"AstiTrain","type":"Enlightenment"})";

}  // namespace

AstiTrainTest::AstiTrainTest()
    : ShellScreenTest({.Width = 1920, .Height = 1080, .Register = RegisterAstiTrainScenes}, kRows) {}

void AstiTrainTest::SetUp() {
    // The base comes first because the fake client is built on the runtime's main loop.
    ShellScreenTest::SetUp();
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

void AstiTrainTest::TearDown() {
    // The current client is a plain pointer to the object Http owns, so it is cleared before that
    // object goes, and the runtime under both goes last.
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    ShellScreenTest::TearDown();
}

AstiTrainManager& AstiTrainTest::Manager() {
    return *UiDriver::Find(AstiPaths::Root)->GetComponent<AstiTrainManager>();
}

AstiTrainManagerVR& AstiTrainTest::ManagerVR() {
    return *UiDriver::Find(AstiPaths::Root)->GetComponent<AstiTrainManagerVR>();
}

void AstiTrainTest::Choose(int eye, int type, int angle) {
    ASSERT_TRUE(Ui().Click(AstiPaths::Root + "/SelectEyesObj/Eye" + std::to_string(eye)));
    ASSERT_TRUE(Ui().Click(AstiPaths::Root + "/SelectTypeObj/Type" + std::to_string(type)));
    Step();  // the toggles of an earlier choice go at the end of the frame
    if (angle >= 0) {
        ASSERT_TRUE(Ui().Click(AstiPaths::Angle(angle))) << angle;
    }
    ASSERT_TRUE(Ui().Click(AstiPaths::Root + "/PracticeObj/ButNext"));
}

void AstiTrainTest::Start(int eye, int type, int angle) {
    Choose(eye, type, angle);
    ASSERT_TRUE(Ui().Click(AstiPaths::Root + "/EyeShowObj/ButStart"));
}

int AstiTrainTest::ShownPicture() {
    int shown = -1;
    for (int k = 0; k < 4; ++k) {
        if (UiDriver::Shown(AstiPaths::Picture(k))) {
            EXPECT_EQ(shown, -1) << "two pictures at once";
            shown = k;
        }
    }
    return shown;
}

std::vector<int> AstiTrainTest::RunThrough(double seconds) {
    std::vector<int> order;
    const int frames = static_cast<int>(seconds / Rt().DefaultFrameSeconds());
    for (int i = 0; i < frames; ++i) {
        // The root can vanish while the scene changes; the pictures collected so far are then the
        // result.
        if (!UiDriver::Find(AstiPaths::Root)) break;
        const int k = ShownPicture();
        // Frames without a picture are skipped and repeats of the last one are dropped, so 0, 0,
        // none, 0, 1 gives 0, 1.
        if (k >= 0 && (order.empty() || order.back() != k)) order.push_back(k);
        Step();
    }
    return order;
}

}  // namespace Lumora::Testing
