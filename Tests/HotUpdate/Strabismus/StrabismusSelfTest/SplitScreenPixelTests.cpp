#include "Engine/Core/Math/Color32.h"
#include "Engine/Render/Texture.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/Window.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"
#include "Tests/Engine/Window/GlTest.h"
#include "Tests/HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Lumora::Testing {
namespace {

// The split-screen self-test drawn by the window front end: what each half of the screen shows.
class SelfTestPixelsTest : public StrabismusSelfTestTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        StrabismusSelfTestTest::SetUp();
        const std::string problem = PrepareTestDisplay();
        if (!problem.empty()) GTEST_SKIP() << "no GL display: " << problem;
        _window = std::make_unique<Engine::Window>();
        Engine::WindowSettings s;
        s.Width = kWidth;
        s.Height = kHeight;
        s.Hidden = true;
        s.VSync = false;
        s.FitToDesktop = false;
        s.FollowOrientation = false;
        ASSERT_TRUE(_window->Open(s)) << _window->Error();
        _renderer = std::make_unique<Engine::GlRenderer>(*_window);
        ASSERT_TRUE(_renderer->Ok()) << _renderer->Error();
        Rt().AddSystem(_renderer.get());
        Enter("StrabismusSelfTestVR");
    }
    void TearDown() override {
        if (_renderer) Rt().RemoveSystem(_renderer.get());
        _renderer.reset();
        _window.reset();
        StrabismusSelfTestTest::TearDown();
    }

    // Pixels other than what an eye camera clears to, in the left and the right half of the next frame.
    std::pair<int, int> WorldInEachHalf() {
        _window->PumpEvents(Rt().GetInput());
        Step();
        auto frame = _window->ReadPixels();
        int left = 0, right = 0;
        for (int y = 0; y < frame->Height(); ++y) {
            for (int x = 0; x < frame->Width(); ++x) {
                const Engine::Color32 c = frame->GetPixel32(x, y);
                if (c.r > 40 || c.g > 40 || c.b > 60) (x < frame->Width() / 2 ? left : right)++;
            }
        }
        return {left, right};
    }

private:
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::GlRenderer> _renderer;
};

TEST_F(SelfTestPixelsTest, BothHalvesShowTheWorldDuringTheCountdownAndOnlyTheTestedEyesHalfAfterIt) {
    auto& m = static_cast<SSGameManagerVR&>(Manager());
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnRightEye"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    RunFor(m.SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice) + 1.0);
    const auto during = WorldInEachHalf();
    EXPECT_GT(during.first, 1000);
    EXPECT_GT(during.second, 1000);

    RunFor(12.0);
    const auto after = WorldInEachHalf();
    EXPECT_EQ(after.first, 0) << "the left eye is shut out";
    EXPECT_GT(after.second, 1000);
}

}  // namespace
}  // namespace Lumora::Testing
