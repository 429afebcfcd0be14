// The headset form in a real window: once the training runs, the chosen eye's half shows it and the other half shows
// nothing but its camera's background, not one pixel of the training, its tips or the raster behind it.
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Tests/Engine/Window/GlTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

// The eye cameras' background in bytes.
constexpr uint8_t kBackground[3] = {0x10, 0x14, 0x1C};

class AstiWindow : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Engine::EventSystem::Install(Rt());
        RegisterAstiTrainScenes();
    }
    void TearDown() override {
        Engine::SceneRegistry::Clear();
        GlTest::TearDown();
    }

    // Entered, set up for `eye`, past the introduction and the countdown into the first picture's cycle.
    void Train(int eye) {
        ASSERT_TRUE(Rt().LoadSceneNow(AstiTrainScenes::kVR));
        Step();
        auto* m = Engine::FindObjectsOfType<AstiTrainManagerVR>().front();
        m->SetSelectEyes(eye);
        Engine::FindObjectsOfType<AstiTrainMgrVR>().front()->SetSelectEyes(eye);
        m->SetSelectType(0);
        Step();
        m->OnClickToggle(nullptr);
        m->_practice = 30;
        m->BtnPracticeNext();
        m->OnClickStartPractice();
        RunFor(15.0 + 1.5 + 3.2);  // introduction, countdown, announcement, three items lit
        ASSERT_GE(m->astiTrainItems.size(), 3u);
        ASSERT_EQ(m->astiTrainItems[2]->Alpha(), 1.0f);
    }
};

TEST_F(AstiWindow, OnlyTheChosenEyesHalfShowsTheTraining) {
    for (int eye : {0, 1}) {
        SCOPED_TRACE(eye);
        Train(eye);
        auto frame = Frame();
        const int half = kWidth / 2;
        const int shownX = eye == 0 ? 0 : half;
        const int shutX = eye == 0 ? half : 0;
        const int area = half * kHeight;
        EXPECT_EQ(Count(*frame, shutX, 0, shutX + half, kHeight, kBackground[0], kBackground[1], kBackground[2]), area);
        EXPECT_LT(Count(*frame, shownX, 0, shownX + half, kHeight, kBackground[0], kBackground[1], kBackground[2]),
                  area / 2);
    }
}

}  // namespace
}  // namespace Lumora::Testing
