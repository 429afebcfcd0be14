// The blur read back from a window: the stronger the chosen level, the wider the soft edge of the picture.
#include "Engine/Core/Math/Color32.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationManager.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationScenes.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"
#include "Tests/HotUpdate/Strabismus/SplitScreenWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Lumora::Testing {
namespace {

class RelaxationPixels : public MyopiaTest {
protected:
    RelaxationPixels() : MyopiaTest(RegisterRelaxationScenes, Rows({RelaxationScenes::kFlat}, "Relaxation")) {}
    void SetUp() override {
        MyopiaTest::SetUp();
        if (const std::string problem = Window.Open(Rt()); !problem.empty())
            GTEST_SKIP() << "no GL display: " << problem;
        ServeRaster();
    }
    void TearDown() override {
        Window.Detach();
        MyopiaTest::TearDown();
    }
    SplitScreenWindow Window;

    static RelaxationManager& Manager() {
        return *UiDriver::Find("RelaxationManager")->GetComponent<RelaxationManager>();
    }
    // A white disc with a hard edge on a clear square, as the skins' cut-outs are.
    static std::shared_ptr<Engine::Sprite> Disc() {
        constexpr int kSide = 64;
        auto tex = Engine::Texture2D::Create(kSide, kSide, "Disc");
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - kSide / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - kSide / 2.0f;
                tex->SetPixel(x, y,
                              dx * dx + dy * dy < 28.0f * 28.0f ? Engine::Color::white : Engine::Color{1, 1, 1, 0});
            }
        }
        tex->Apply();
        return Engine::Sprite::FromTexture(tex, 100.0f);
    }
};

TEST_F(RelaxationPixels, AStrongerLevelBlursThePictureMore) {
    std::vector<int> soft;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        Engine::Prefs::SetInt(RelaxationManager::kStallKey, level);
        Enter(RelaxationScenes::kFlat);
        Manager().Config.Skins = {{.Name = "Disc", .Sprites = {Disc()}}};
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectPanel/ButStart"));
        RunFor(5.5);  // the large picture, in red or green on the page
        auto frame = Window.Frame();
        // Pixels of the picture's edge: partly the paint, partly the page behind.
        int n = 0;
        for (int y = 0; y < frame->Height(); ++y) {
            for (int x = 0; x < frame->Width(); ++x) {
                const Engine::Color32 c = frame->GetPixel32(x, y);
                const int paint = c.r > c.g ? 255 - c.g : 255 - c.r;
                n += paint > 40 && paint < 200 ? 1 : 0;
            }
        }
        soft.push_back(n);
    }
    EXPECT_GT(soft[1], soft[0]);
    EXPECT_GT(soft[2], soft[1]);
}

}  // namespace
}  // namespace Lumora::Testing
