/*
 * Checks the training timer in the shell and the global reset offered by the same controller. The
 * timer tests start the shell, let the splash run out, then steer game time with RunFor and the
 * time scale while reading both the label and the raw seconds. The quit tests add a package name
 * as parameter and look at which scene is requested afterwards. The reset test first moves engine
 * settings and manager caches away from their defaults, calls InitGlobalConfig once and reads them
 * back, with weak pointers telling which textures are still owned.
 */
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/ErrorLogManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Tests/Scripts/Shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lumora::Testing::ShellTest;

constexpr const char* kTimer = "Shell/Gaming/GameTime/TextGameTime";

class TimerTest : public ShellTest {
protected:
    void SetUp() override {
        // StartShell is a helper of the base fixture, so the base is set up first.
        ShellTest::SetUp();
        ctr = StartShell();
        RunFor(HotUpdateSystem::PowerOnSeconds);
    }
    // Usable once SetUp has started the shell. The shell outlives scene loads, so this still works
    // after LoadScene.
    HotUpdateGaming& Gaming() { return *ctr->Gaming; }
    HotUpdateCtr* ctr = nullptr;
};

TEST_F(TimerTest, CountsGameTimeAndTheHiddenKeyAddsHundredSecondsShownNextFrame) {
    ctr->OpenGameTime();
    EXPECT_TRUE(Shown("Shell/Gaming/GameTime"));
    Step();
    EXPECT_EQ(TextAt(kTimer), "00:00");

    auto& input = Rt().GetInput();
    input.InjectKey(Engine::KeyCode::LeftControl, true);
    input.InjectKey(Engine::KeyCode::Q, true);
    // The label lags by a frame: the frame that sees the keys still shows the old time, and the
    // next one shows the added 100 s as 1 min 40 s.
    Step();
    EXPECT_EQ(TextAt(kTimer), "00:00");
    Step();
    EXPECT_EQ(TextAt(kTimer), "01:40");
    // Held Q is no second press.
    Step();
    EXPECT_EQ(TextAt(kTimer), "01:40");
    input.InjectKey(Engine::KeyCode::Q, false);
    input.InjectKey(Engine::KeyCode::LeftControl, false);
    // Q alone does nothing.
    input.InjectKey(Engine::KeyCode::Q, true);
    Step();
    input.InjectKey(Engine::KeyCode::Q, false);
    Step();
    // One press gives 100 s plus a few frames. A second one would give more than 200 s, so a limit
    // of 101 catches it.
    EXPECT_LT(Gaming().Timer(), 101.0f);

    const float before = Gaming().Timer();
    Engine::Time::SetTimeScale(0.0f);
    RunFor(3.0);
    // An exact comparison of floats works here because a time scale of zero adds nothing to the
    // timer.
    EXPECT_EQ(Gaming().Timer(), before);
    Engine::Time::SetTimeScale(1.0f);

    // A scene change does not stop it.
    Rt().LoadScene(kOtherScene);
    // The timer stands a few frames above 100 s, so 20 s more bring it just past 120 s, shown as
    // "02:00".
    RunFor(20.0);
    EXPECT_EQ(Rt().ActiveSceneName(), kOtherScene);
    EXPECT_TRUE(Gaming().IsCounting());
    EXPECT_EQ(TextAt(kTimer), "02:00");

    // Opening it again starts over.
    ctr->OpenGameTime();
    // The timer was still counting when it was opened again, so opening alone sets it back to
    // zero, with no quit before it.
    Step();
    EXPECT_EQ(TextAt(kTimer), "00:00");
}

// The package name in force when training is quit, and the scene that must then be requested.
struct QuitTrainCase {
    const char* packageName;
    const char* entered;
};

class QuitTrainTest : public TimerTest, public ::testing::WithParamInterface<QuitTrainCase> {};

TEST_P(QuitTrainTest, QuitTrainingStopsHidesAndReturnsToTheCatalogue) {
    // The name has to be in place before the click, since quitting picks the scene from it.
    GameStatic::PackageName = GetParam().packageName;
    ctr->OpenGameTime();
    RunFor(3.0);
    EXPECT_TRUE(Ui().Click("Shell/Gaming/GameTime/ButQuitTrain"));
    EXPECT_FALSE(Shown("Shell/Gaming/GameTime"));
    EXPECT_FALSE(Gaming().IsCounting());
    // Reading the raw seconds before and after a further second shows that counting itself
    // stopped, not just that the label was hidden.
    const float stopped = Gaming().Timer();
    RunFor(1.0);
    EXPECT_EQ(Gaming().Timer(), stopped);
    // This is the scene asked for; the test does not wait for it to load.
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), GetParam().entered);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, QuitTrainTest,
                         ::testing::Values(QuitTrainCase{"", "HomePage"},
                                           QuitTrainCase{"Amblyopiatrics", "Amblyopiatrics"}));

TEST_F(ShellTest, GlobalResetRestoresAudioTimeGravityAndEmptiesTheCaches) {
    HotUpdateCtr* ctr = StartShell();
    // The three values set here differ from the ones expected below, so each check can pass only
    // if the reset wrote the setting.
    Engine::AudioListener::SetVolume(0.2f);
    Engine::Time::SetTimeScale(0.0f);
    Engine::Physics::SetGravity({0.0f, -1.0f, 0.0f});
    // Builds a one-entry archive in memory and parses it back, which gives the bundle manager
    // something to drop without a file on disk.
    Engine::AssetArchiveWriter writer;
    writer.AddText("a/readme", "x");
    BundleManager::GetInstance().AddBundleFile(
        "skin", Engine::AssetArchive::Parse(std::make_shared<std::vector<uint8_t>>(writer.Build())));
    // A failed load leaves an entry in the cache too, which accounts for the count of 1 asserted
    // below.
    ResourcesManager::GetInstance().Load<std::string>("TextData/NoSuchText");
    ErrorLogManager::GetInstance().AddLogData("已发送的错误");

    std::weak_ptr<Engine::Texture2D> shown;
    std::weak_ptr<Engine::Texture2D> cachedOnly;
    {
        // The local owners end with this block. After it the cache alone keeps the second texture,
        // while the first is also held by the sprite on the image.
        auto picture = Engine::Texture2D::Create(8, 8, "shown");
        auto other = Engine::Texture2D::Create(8, 8, "cached");
        shown = picture;
        cachedOnly = other;
        TextureDataManager::GetInstance().AddTexture("https://cdn/a.png", picture);
        TextureDataManager::GetInstance().AddTexture("https://cdn/b.png", other);
        auto* image =
            Engine::GameObject::CreateWith<Engine::RectTransform>("OldScreenPicture")->AddComponent<Engine::Image>();
        image->SetSprite(UtilityTool::UIUtility::TextureToSprite(picture));
    }
    ASSERT_EQ(ResourcesManager::GetInstance().CachedCount(), 1u);

    ctr->InitGlobalConfig();

    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Engine::Physics::Gravity(), (Engine::Vector3{0.0f, -9.81f, 0.0f}));
    EXPECT_TRUE(BundleManager::GetInstance().BundleDic().empty());
    EXPECT_EQ(ResourcesManager::GetInstance().CachedCount(), 0u);
    EXPECT_FALSE(TextureDataManager::GetInstance().ContainsKey("https://cdn/a.png"));
    EXPECT_FALSE(TextureDataManager::GetInstance().ContainsKey("https://cdn/b.png"));
    // The cache was the last owner of this texture, so clearing it frees the texture at once.
    EXPECT_TRUE(cachedOnly.expired());
    EXPECT_FALSE(shown.expired()) << "the old scene still shows it";
    EXPECT_FALSE(ErrorLogManager::GetInstance().IsHaveLogData("已发送的错误"));

    Rt().LoadScene(kOtherScene);
    Step();
    EXPECT_TRUE(shown.expired()) << "gone with the scene that showed it";
}

}  // namespace
