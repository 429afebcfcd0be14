/*
 * Checks how a raster layer looks and moves for a given raster name. The name leads to a row or
 * playlist in the configuration tables; the row decides which of three areas is shown (sliding,
 * rotating or switching), its speed and its picture scale, and the pictures arrive as bundles from
 * the cache or the server. Tests replace tables, options or random draws before LoadLayer, step
 * the frames by hand and compare positions, angles and scales with game time. Sprites are checked
 * after Settle, because downloads finish later than the first frame.
 */
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RawImage.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/RasterAllManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Scripts/Raster/RasterTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using Lumora::Testing::RasterTest;
using P = PathStatic::PersistentDataPath;

namespace {

constexpr int kSlide = TypeRunRaster::kSlideArea;
constexpr int kRotate = TypeRunRaster::kRotateArea;
constexpr int kSwitch = TypeRunRaster::kSwitchArea;
// Game seconds per frame, so 50 frames make one second. The frame counts in the tests below rest
// on it.
constexpr double kFrame = 0.02;

class RasterLayerTest : public RasterTest {
protected:
    // Bundle names first asked of the server since `before` names had been asked, sorted: the pictures of one
    // raster load side by side, so the server sees them in any order.
    std::vector<std::string> AskedSince(size_t before) {
        // Requests still on their way would be missing from the list, so they are waited for
        // first.
        Settle();
        const auto all = Requested();
        // The min keeps the start iterator inside the list when fewer names were asked than the
        // caller counted.
        std::vector<std::string> names(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())),
                                       all.end());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Frames until the game time reaches `seconds` (the frames are exact, so this lands on it).
    void RunToGameTime(double seconds) {
        // Rounds to the nearest frame, because the division can land just below a whole number and
        // truncation would then stop one frame short. A time already passed runs no frames.
        const auto frames = static_cast<int>(std::lround((seconds - Engine::Time::GameTime()) / kFrame));
        if (frames > 0) RunFrames(frames);
    }
    static std::string ShippedTypeConfig() {
        return Engine::BuiltinResources::ReadText(PathStatic::Resources::RASTERTYPECONFIG()).value_or("{}");
    }
    void ShowsOnly(int area) const {
        // Tests the hidden areas as well as the shown one, so an area left on from an earlier
        // raster is caught.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), i == area) << "area " << i;
    }
};

TEST_F(RasterLayerTest, AnUnknownNameShowsTheDefaultRasterFineAndSlidingLeft) {
    LoadLayer("没有这个光栅");
    Step();
    EXPECT_TRUE(LogContains("光栅配置:没有这个光栅"));
    EXPECT_TRUE(LogContains("光栅配置中没有没有这个光栅，显示默认光栅"));
    EXPECT_EQ(Manager()->RasterConfig().RasterName, "minuteness_outerglowball_whiteandredandblue");
    // The row's name without its leading grade word minuteness_. The grade shows up in the scale
    // below instead.
    EXPECT_EQ(Run()->TextureName(), "outerglowball_whiteandredandblue");
    EXPECT_FLOAT_EQ(PixelsPerUnit(), 20.0f);
    ShowsOnly(kSlide);
    EXPECT_EQ(Area(kSlide)->LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));

    const float left = Area(kSlide)->OffsetMin().x;
    RunFrames(50);
    // 50 frames are one second, so the speed is 200 units a second. Only the left edge moves: the
    // area grows to the left while its right edge stays at zero, as the next check shows.
    EXPECT_NEAR(Area(kSlide)->OffsetMin().x - left, -200.0f, 0.01f);
    EXPECT_EQ(Area(kSlide)->OffsetMax(), Engine::Vector2::zero);

    EXPECT_EQ(AskedSince(0), std::vector<std::string>{"outerglowball_whiteandredandblue"});
    EXPECT_EQ(SpriteName(ImageOf(kSlide)), "outerglowball_whiteandredandblue");
}

TEST_F(RasterLayerTest, ACrudeObliqueRowOfTypeUpRisesFlippedAtScale80AndSnapsBackAfterThreeHeights) {
    LoadLayer("粗斜纹黑白光栅向上运动慢");
    Step();
    EXPECT_EQ(Run()->TextureName(), "oblique_blackandwhite");
    EXPECT_FLOAT_EQ(PixelsPerUnit(), 80.0f);
    ShowsOnly(kSlide);
    // The negative y scale turns the area upside down for the upward run.
    EXPECT_EQ(Area(kSlide)->LocalScale(), (Engine::Vector3{1.0f, -1.0f, 1.0f}));

    const float start = Area(kSlide)->OffsetMax().y;
    RunFrames(25);
    // 25 frames are half a second at 200 units a second, which makes 4 units a frame.
    EXPECT_NEAR(Area(kSlide)->OffsetMax().y - start, 100.0f, 0.01f);

    // 3 x 200 units at 200 units a second: the edge reaches 600 three seconds in, and that frame puts it back.
    const float limit = 3.0f * Options.AreaSize.y;
    float highest = 0.0f;
    bool snapped = false;
    // The jump is due after about 150 frames from the start; the cap ends the loop if it never
    // happens.
    for (int frame = 0; frame < 200 && !snapped; ++frame) {
        const float before = Area(kSlide)->OffsetMax().y;
        Step();
        const float now = Area(kSlide)->OffsetMax().y;
        // Rising stretches the top edge alone, so the bottom edge has to stay put through the
        // whole run.
        EXPECT_EQ(Area(kSlide)->OffsetMin(), Engine::Vector2::zero);
        if (now < before) {
            snapped = true;
            EXPECT_NEAR(now, 0.0f, 0.01f);
        }
        highest = std::max(highest, now);
    }
    ASSERT_TRUE(snapped);
    EXPECT_LT(highest, limit);
    // The limit itself is never seen, because the frame that reaches 600 already resets the edge.
    // The highest value seen must therefore lie within one 4-unit step below it, such as 596.
    EXPECT_GT(highest, limit - 4.0f - 0.01f);

    EXPECT_EQ(AskedSince(0), std::vector<std::string>{"oblique_blackandwhite"});
    EXPECT_EQ(SpriteName(ImageOf(kSlide)), "oblique_blackandwhite");
}

TEST_F(RasterLayerTest, TurningRowsTurnAtTheirSpeedOnASquareWiderThanTheArea) {
    struct Case {
        const char* Name;
        double Ratio;
        float DegreesPerSecond;  // positive: counter-clockwise on screen
    };
    for (const Case& c : {Case{"螺旋黑白光栅顺时运动慢", 1.2, -30.0f}, Case{"螺旋黑白光栅逆时运动中", 1.5, 60.0f}}) {
        SCOPED_TRACE(c.Name);
        // Fixes the next random draw, which the layer uses as the ratio between its square and the
        // area's width. It has to be queued before the layer loads.
        Engine::Random::PushScripted(c.Ratio);
        LoadLayer(c.Name);
        Step();
        ShowsOnly(kRotate);
        const float side = Options.AreaSize.x * static_cast<float>(c.Ratio);
        EXPECT_NEAR(Area(kRotate)->SizeDelta().x, side, 0.01f);
        EXPECT_NEAR(Area(kRotate)->SizeDelta().y, side, 0.01f);
        ASSERT_TRUE(Run()->SwitchAnimator());
        EXPECT_EQ(Run()->SwitchAnimator()->CurrentState(), "RotationSwitch");
        // The same animator speed for both rows: it does not follow the turning speed.
        EXPECT_FLOAT_EQ(Run()->SwitchAnimator()->Speed(), 0.1f);

        const float before = Area(kRotate)->LocalEulerAngles().z;
        RunFrames(50);
        // DeltaAngle takes the shorter way round, so a turn across 0 degrees still measures right:
        // from 350 to 50 gives 60 and not -300. One second passes, so the difference equals the
        // speed.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(before, Area(kRotate)->LocalEulerAngles().z), c.DegreesPerSecond, 0.05f);
        Settle();
        EXPECT_EQ(SpriteName(ImageOf(kRotate, 0)), "spiral_blackandwhite");
    }
    // Unscripted, the square still covers the area while it turns.
    LoadLayer("蚊香红黑光栅逆时运动慢");
    Step();
    const float side = Area(kRotate)->SizeDelta().x;
    // Both bounds are the ratios scripted above; without a script the draw has to fall between
    // them.
    EXPECT_GE(side, 1.2f * Options.AreaSize.x);
    EXPECT_LE(side, 1.5f * Options.AreaSize.x);
}

TEST_F(RasterLayerTest, PictureSwitchesPickTheirAnimationAndItsSpeedFromTheRow) {
    // A row holds the display name, the raster name, the type and the speed. The parts after
    // pictureswitch_ choose the animation and whether the scale swings.
    UseTables(
        "慢,pictureswitch_general_stripe_blackandwhite,7,100\n"
        "中,pictureswitch_general_stripe_blackandwhite,7,250\n"
        "快,pictureswitch_general_stripe_blackandwhite,7,400\n"
        "三色,pictureswitch_general_stripe_redandwhiteandgreen,7,100\n"
        "光球,pictureswitch_different_outerglowball_redandblack,7,2\n"
        "闪烁,pictureswitch_easy_flash_redandwhiteandblue,6,0.5",
        ShippedTypeConfig());
    struct Case {
        const char* Name;
        const char* State;
        // In the general rows, speeds 100, 250 and 400 become 0.1, 1 and 2. The different and easy
        // rows hand over their speed as it is, here 2 and 0.5.
        float AnimatorSpeed;
        float SwingSpeed;  // 0: the scale stays at 100
        // The bundles this row asks for that no earlier row did. 中 and 快 use the same pictures as
        // 慢, so their lists are empty.
        std::vector<std::string> Pictures;
    };
    const Case cases[] = {
        {"慢", "PictureSwitchAnimation", 0.1f, 10.0f, {"stripe_blackandwhite", "stripe_blackandwhite_switch"}},
        {"中", "PictureSwitchAnimation", 1.0f, 10.0f, {}},
        {"快", "PictureSwitchAnimation", 2.0f, 10.0f, {}},
        {"三色",
         "PictureSwitchAnimations",
         0.1f,
         10.0f,
         {"stripe_redandwhiteandgreen", "stripe_redandwhiteandgreen_switch1", "stripe_redandwhiteandgreen_switch2"}},
        {"光球",
         "PictureSwitchAnimation",
         2.0f,
         20.0f,
         {"outerglowball_redandblack", "outerglowball_redandblack_glow"}},
        {"闪烁",
         "PictureSwitchAnimations",
         0.5f,
         0.0f,
         {"flash_redandwhiteandblue", "flash_redandwhiteandblue_switch1", "flash_redandwhiteandblue_switch2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Taken before loading, so that AskedSince reports this row's requests and not those of
        // the rows before it.
        const size_t before = Requested().size();
        LoadLayer(c.Name);
        Step();
        ShowsOnly(kSwitch);
        ASSERT_TRUE(Run()->SwitchAnimator());
        EXPECT_EQ(Run()->SwitchAnimator()->CurrentState(), c.State);
        EXPECT_FLOAT_EQ(Run()->SwitchAnimator()->Speed(), c.AnimatorSpeed);
        EXPECT_EQ(Run()->IsPictureswitch(), c.SwingSpeed > 0.0f);
        const float t = Engine::Time::GameTime();
        // A triangle wave between 20 and 170 that depends on the game time, not on the layer's
        // age. At 4 seconds with swing speed 10 it gives 20 + 40 = 60.
        const float expected = c.SwingSpeed > 0.0f ? 20.0f + Engine::Mathf::PingPong(t * c.SwingSpeed, 150.0f) : 100.0f;
        EXPECT_NEAR(PixelsPerUnit(), expected, 1e-3f);
        EXPECT_EQ(AskedSince(before), Sorted(c.Pictures));
        for (size_t i = 0; i < c.Pictures.size(); ++i) {
            EXPECT_EQ(SpriteName(ImageOf(kSwitch, static_cast<int>(i))), c.Pictures[i]);
        }
    }
}

TEST_F(RasterLayerTest, AZoomingSwitchSwingsTheScaleFrom20To170AndBackIn30SecondsWhileItsPicturesTakeTurns) {
    LoadLayer("条纹黑白缩放光栅切换中");  // general, speed 250: animator speed 1
    Step();
    auto* animator = Run()->SwitchAnimator();
    ASSERT_TRUE(animator);
    const Engine::Transform* area = Area(kSwitch);
    auto shownChild = [&] {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            // 99 stands for more than one visible picture and -1 for none, so either fails the
            // comparison with a child index.
            if (area->GetChild(i)->GetGameObject()->ActiveSelf()) shown = shown == -1 ? i : 99;
        }
        return shown;
    };
    EXPECT_EQ(shownChild(), 0);
    // With the step before it this makes 27 frames, or 0.54 seconds. The next 25 reach 1.04
    // seconds, where the two pictures have gone round once.
    RunFrames(26);  // past the first half second
    EXPECT_EQ(shownChild(), 1);
    RunFrames(25);
    EXPECT_EQ(shownChild(), 0);

    struct Point {
        double Time;
        float Scale;
    };
    // The scale is 20 plus a ping-pong of ten times the time over 150. At 22.5 seconds that is
    // 225, folded back to 75, hence 95; at 30 seconds it is back at 0, hence 20. Times must
    // ascend, since RunToGameTime cannot go back.
    for (const Point& p :
         {Point{7.5, 95.0f}, Point{15.0, 170.0f}, Point{22.5, 95.0f}, Point{30.0, 20.0f}, Point{45.0, 170.0f}}) {
        RunToGameTime(p.Time);
        ASSERT_NEAR(Engine::Time::GameTime(), p.Time, 1e-4);
        EXPECT_NEAR(PixelsPerUnit(), p.Scale, 1e-2f) << "at " << p.Time << " s";
    }
    // Stands still while the game clock does.
    Engine::Time::SetTimeScale(0.0f);
    // Frames still run while game time stands at 45 seconds, so the scale must keep the 170
    // reached there.
    RunFrames(10);
    EXPECT_NEAR(PixelsPerUnit(), 170.0f, 1e-2f);
}

TEST_F(RasterLayerTest, CapitalLettersAreLoweredForTheBundlesOfASwitchNameOnly) {
    UseTables("大写切换,PictureSwitch_Easy_Checker_BlackAndWhite,7,100\n大写滑动,Crude_Oblique_BlackAndWhite,2,100",
              ShippedTypeConfig());
    struct Case {
        const char* Name;
        float Scale;
        std::vector<std::string> Pictures;
    };
    // The switch name is lowered and loses its prefix before the bundles are asked for, while the
    // sliding name reaches the server with its capitals. Its scale is 60, where the lower-case
    // crude oblique row in the earlier test has 80.
    for (const Case& c : {Case{"大写切换", 100.0f, {"checker_blackandwhite", "checker_blackandwhite_switch"}},
                          Case{"大写滑动", 60.0f, {"Crude_Oblique_BlackAndWhite"}}}) {
        SCOPED_TRACE(c.Name);
        const size_t before = Requested().size();
        LoadLayer(c.Name);
        Step();
        EXPECT_FLOAT_EQ(PixelsPerUnit(), c.Scale);
        EXPECT_EQ(AskedSince(before), Sorted(c.Pictures));
    }
}

TEST_F(RasterLayerTest, APlaylistStartsAtARandomEntryAndRunsEveryEntryForItsTimerInOrder) {
    UseTables("", R"({"OldRasterOrderConfigs": [{"Name": "测试光栅组合", "OldRasterConfigs": [
        {"Name": "一", "RasterName": "crude_pattern_one", "Type": 2, "Speed": 100, "Timer": 10},
        {"Name": "二", "RasterName": "pattern_two", "Type": 3, "Speed": 100, "Timer": 20},
        {"Name": "三", "RasterName": "pattern_three", "Type": 1, "Speed": 100, "Timer": 30}]}]})");
    // The scripted draw is the index of the first entry, so the playlist starts at its second one.
    Engine::Random::PushScripted(1);
    LoadLayer("测试光栅组合");
    Step();
    ASSERT_TRUE(Manager()->IsTypeRunOrder());
    EXPECT_EQ(Manager()->OrderList().size(), 3u);

    struct Mark {
        int Frames;  // since the layer's first frame
        int Index;
        const char* Texture;
    };
    // Step has already run the first frame; the loop then runs just the difference to each mark.
    int frames = 1;
    // Entry 1 lasts 20 seconds, or 1000 frames, and entry 2 another 1500 up to frame 2500. Then
    // the list wraps to entry 0 for 500 frames and reaches entry 1 again at 3000. The marks sit
    // five frames either side of a change, so the exact frame is left open.
    for (const Mark& m : {Mark{995, 1, "pattern_two"}, Mark{1005, 2, "pattern_three"}, Mark{2495, 2, "pattern_three"},
                          Mark{2505, 0, "pattern_one"}, Mark{2995, 0, "pattern_one"}, Mark{3005, 1, "pattern_two"}}) {
        RunFrames(m.Frames - frames);
        frames = m.Frames;
        EXPECT_EQ(Manager()->RasterOrderIndex(), m.Index) << "after " << frames * kFrame << " s";
        EXPECT_EQ(Run()->TextureName(), m.Texture) << "after " << frames * kFrame << " s";
    }
    // Entry two has no grade, so the scale of entry one went with it.
    EXPECT_FLOAT_EQ(PixelsPerUnit(), 60.0f);
}

TEST_F(RasterLayerTest, InFrontTheWholeLayerIsTranslucentAndBehindItIsOpaqueAgain) {
    Engine::Handle<Engine::RawImage> video;
    // Set before LoadLayer so that the layer is built with it. The video starts hidden, which
    // shows that the colour change also reaches inactive objects.
    Extra = [&] {
        Engine::GameObject* go = UiKit::Stretched("Video", Manager()->GetTransform());
        video = go->AddComponent<Engine::RawImage>();
        go->SetActive(false);
    };
    LoadLayer("粗斜纹黑白光栅向上运动慢");
    Step();
    auto* canvas = Manager()->GetComponent<Engine::Canvas>();
    // Passing true includes inactive objects; without it the pictures of the hidden areas would be
    // left out of the checks.
    const auto images = Manager()->GetComponentsInChildren<Engine::Image>(true);
    ASSERT_EQ(images.size(), 7u);
    // Confirms that the list does contain hidden pictures, so the colour checks below cover them
    // too.
    EXPECT_FALSE(ImageOf(kSwitch, 1)->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(canvas->SortingOrder, -50);

    // In front it must leave the training's buttons their taps.
    for (auto* image : images) EXPECT_FALSE(image->RaycastTarget) << image->Name();

    Manager()->RasterLocation(true);
    EXPECT_EQ(canvas->SortingOrder, 50);
    for (auto* image : images) EXPECT_EQ(image->Color(), (Engine::Color{1.0f, 1.0f, 1.0f, 0.48f})) << image->Name();
    EXPECT_EQ(video->Color(), (Engine::Color{1.0f, 1.0f, 1.0f, 0.48f}));

    // Going back has to undo both the order and the translucency; otherwise the layer would stay
    // see-through behind the scene.
    Manager()->RasterLocation(false);
    EXPECT_EQ(canvas->SortingOrder, -50);
    for (auto* image : images) EXPECT_EQ(image->Color(), Engine::Color::white) << image->Name();
    EXPECT_EQ(video->Color(), Engine::Color::white);
}

TEST_F(RasterLayerTest, ASuperimposedLayerChoosesNoRasterAndKeepsWhatTheSceneGaveIt) {
    Options.IsSuperimposed = true;
    const auto own = Engine::Sprite::FromTexture(Engine::Texture2D::Solid(1, 1, Engine::Color::blue));
    // Plays the part of the scene: it shows the sliding area and gives it a sprite that the layer
    // must leave alone.
    Extra = [&] {
        Engine::RectTransform* slide = Manager()->TypeRun->TypeTransform[kSlide].Get();
        slide->GetGameObject()->SetActive(true);
        slide->GetGameObject()->GetComponent<Engine::Image>()->SetSprite(own);
    };
    LoadLayer("粗斜纹黑白光栅向上运动慢");
    // At the speed of this row, 20 frames would lift the edge by 80 units, so the zero offset
    // below proves that nothing runs.
    RunFrames(20);
    Settle();
    EXPECT_FALSE(LogContains("光栅配置:"));
    EXPECT_TRUE(Requested().empty());
    ShowsOnly(kSlide);
    EXPECT_EQ(ImageOf(kSlide)->Sprite(), own);
    EXPECT_EQ(Area(kSlide)->OffsetMax(), Engine::Vector2::zero);
    EXPECT_FLOAT_EQ(PixelsPerUnit(), 100.0f);
}

TEST_F(RasterLayerTest, APictureInTheBundleCacheIsShownAtOnceWithoutARequest) {
    const std::string bundle = BundleOf("oblique_blackandwhite");
    // The bundle has to be in the cache folder before the layer asks for its picture.
    WriteFile(P::BUNDLE() + "/oblique_blackandwhite", bundle);
    LoadLayer("粗斜纹黑白光栅向上运动慢");
    Step();
    // Checked without a Settle: a cached picture must be there after a single frame.
    EXPECT_EQ(SpriteName(ImageOf(kSlide)), "oblique_blackandwhite");
    Settle();
    // Settling first gives a late request the chance to show up before the list is found empty.
    EXPECT_TRUE(Requested().empty());
}

TEST_F(RasterLayerTest, GapsInTheTablesFallBackToTheDefaultRasterOrSkipThePictureWithALogLine) {
    const std::string shippedText =
        Engine::BuiltinResources::ReadText(PathStatic::Resources::OLDALLRASTERDATA()).value_or("");
    struct Case {
        const char* What;
        const char* Name;
        // An absent value stands for a missing table, which is reported differently from a table
        // that lacks the name.
        std::optional<std::string> Text;
        std::optional<std::string> Config;
        const char* Texture;                                      // after the grade prefix is dropped
        std::vector<std::pair<int, std::string>> SwitchPictures;  // child of area [2], bundle
        const char* Log;
    };
    // This raster needs two switch pictures, but the entry names one.
    const std::string balls = R"({"OutergBallConfigs": [
        {"Name": "outerglowball_redandwhiteandblue", "RasterNames": ["only_one"]}]})";
    // Where a switch picture cannot be found, the raster's base picture takes its place. The last
    // case therefore shows only_one in child 1 and the base picture in children 0 and 2.
    const Case cases[] = {
        {"unknown playlist",
         "不存在的光栅组合",
         shippedText,
         ShippedTypeConfig(),
         "outerglowball_whiteandredandblue",
         {},
         "没有光栅组合不存在的光栅组合或组合为空，显示默认光栅"},
        {"empty playlist",
         "空光栅组合",
         shippedText,
         R"({"OldRasterOrderConfigs": [{"Name": "空光栅组合"}]})",
         "outerglowball_whiteandredandblue",
         {},
         "没有光栅组合空光栅组合或组合为空，显示默认光栅"},
        {"no raster text",
         "任意光栅",
         std::nullopt,
         ShippedTypeConfig(),
         "outerglowball_whiteandredandblue",
         {},
         "光栅配置文本缺失:TextData/OldAllRasterData"},
        {"bad and CRLF lines",
         "好",
         "坏行\r\n好,crude_good_pattern,0,100\r\n",
         ShippedTypeConfig(),
         "good_pattern",
         {},
         "光栅配置第1行无法读取"},
        {"light ball without an entry",
         "无配置",
         "无配置,pictureswitch_easy_outerglowball_blueandwhite,7,100",
         ShippedTypeConfig(),
         "pictureswitch_easy_outerglowball_blueandwhite",
         {{0, "outerglowball_blueandwhite"}, {1, "outerglowball_blueandwhite"}},
         "光球光栅没有切换图片配置:outerglowball_blueandwhite"},
        {"light ball with one picture of two",
         "单图",
         "单图,pictureswitch_general_outerglowball_redandwhiteandblue,7,100",
         balls,
         "pictureswitch_general_outerglowball_redandwhiteandblue",
         {{0, "outerglowball_redandwhiteandblue"}, {1, "only_one"}, {2, "outerglowball_redandwhiteandblue"}},
         "光球光栅切换图片不足:outerglowball_redandwhiteandblue缺少第2张"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Both singletons outlive a layer, so tables and bundles from the previous case have to go
        // before new tables are put in place.
        RasterAllManager::GetInstance().ClearRaster();
        ResourcesManager::GetInstance().ClearResourecrs();
        UseTables(c.Text, c.Config);
        // Keeps a line logged by an earlier case from satisfying the log check of this one.
        ClearLogs();
        LoadLayer(c.Name);
        Step();
        EXPECT_FALSE(Manager()->IsTypeRunOrder());
        // crude_good_pattern loses its grade word, while the pictureswitch names keep their full
        // form here and are shortened for the bundles.
        EXPECT_EQ(Run()->TextureName(), c.Texture);
        EXPECT_TRUE(LogContains(c.Log));
        Settle();
        for (const auto& [child, picture] : c.SwitchPictures) {
            EXPECT_EQ(SpriteName(ImageOf(kSwitch, child)), picture) << "child " << child;
        }
    }
}

TEST_F(RasterLayerTest, AnAnimatedRasterOnlyScalesItsPlayerAndNotesIt) {
    LoadLayer("粗斜纹黑白光栅向上运动慢");
    Step();
    Manager()->SetRasterJson("{\"layers\": []}");
    // The player is scaled by the canvas width over 1536: a canvas 768 wide would give 0.5, and so
    // a scale of (0.5, -0.5, 0).
    const float s = Manager()->RasterCanvasRect->Rect().width / 1536.0f;
    // With a width of zero the comparison below would hold without proving anything.
    EXPECT_GT(s, 0.0f);
    EXPECT_EQ(Manager()->AnimatedPlayer->GetTransform()->LocalScale(), (Engine::Vector3{s, -s, 0.0f}));
    EXPECT_TRUE(LogContains("动画光栅播放器\n新的动画光栅"));
}

}  // namespace
