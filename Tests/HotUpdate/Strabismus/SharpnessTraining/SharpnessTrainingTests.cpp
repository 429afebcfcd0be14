/*
 * Tests the sharpness training in its flat and split-screen forms, with a scripted server in place
 * of the network. A tap on start looks for the skin in the registry, then in the cache folder,
 * then on the server, and the pictures begin to jump once it is loaded. Tests prepare one of these
 * sources before the tap and then follow the positions, sizes, sounds and requests over time. Jump
 * places are random, so they are checked against bands and by what turns up over many jumps.
 */
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager_VR.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingScenes.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

// SetUp makes this the resource address, so requests are answered by the scripted client under it.
constexpr const char* kContent = "https://content.test/Lumora";
// The first two rows of the built-in skin table.
constexpr const char* kFirstSkin = "universalskin_fruit";
constexpr const char* kSecondSkin = "universalskin_animals";

// Must match the address the game asks for exactly, as both the scripted replies and the request
// counts are keyed by it.
std::string BundleUrl(const std::string& abName) {
    return std::string(kContent) + "/Bundle/Common/Android/" + abName;
}

// The sharpness scenes on a landscape phone, with a scripted content server.
class SharpnessTest : public SceneTest {
protected:
    explicit SharpnessTest(int width = 1920, int height = 1080)
        : SceneTest(Stage{.Width = width, .Height = height, .Register = RegisterSharpnessTrainingScenes}) {}

    // The client is built on the runtime's main loop, so it comes after the base SetUp, and it is
    // in place before a derived fixture enters its scene.
    void SetUp() override {
        SceneTest::SetUp();
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
        HttpsConfig::ResourceUrl = kContent;
    }
    // Undone in reverse: the global pointer is cleared before the client it points to is
    // destroyed, and both go before the runtime whose loop the client uses.
    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        SceneTest::TearDown();
    }

    // Presses the button directly and steps no frame itself, so a test can check what happens
    // within the same frame as the tap.
    static void Press(const std::string& path) {
        Engine::GameObject* go = UiDriver::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Engine::Button>()->Press();
    }
    static Engine::Dropdown* DropdownAt(const std::string& path) {
        return UiDriver::Find(path)->GetComponent<Engine::Dropdown>();
    }
    // Both forms keep their manager on an object of the same name; the type picks the component.
    // The reference belongs to the current scene and has to be fetched again after another Enter.
    template <class M>
    static M& Manager() {
        return *UiDriver::Find("Managers")->GetComponent<M>();
    }

    // Owns the client; the current-client pointer set in SetUp only borrows it.
    std::unique_ptr<Engine::FakeHttpClient> Http;
};

class SharpnessFlatTest : public SharpnessTest {
protected:
    void SetUp() override {
        SharpnessTest::SetUp();
        Enter("SharpnessTraining");
    }
    static SH_GameManager& Flat() { return Manager<SH_GameManager>(); }
    // The start panel goes away when training begins, so its absence stands for a started run.
    static bool Started() { return !UiDriver::Shown("UICanvas/PanelStart"); }
};

TEST_F(SharpnessFlatTest, TheSkinComesFromTheRegistryOrTheCacheInTheSameFrameElseFromTheServer) {
    enum class Source { Registry, CacheFile, Download };
    for (const Source source : {Source::Registry, Source::CacheFile, Source::Download}) {
        SCOPED_TRACE(static_cast<int>(source));
        // The registry, the cache folder and the scripted replies are emptied first. Otherwise the
        // skin left by the previous case would be found before the source under test.
        BundleManager::GetInstance().UnloadBundle();
        std::filesystem::remove_all(PathStatic::PersistentDataPath::BUNDLE());
        Http->Clear();
        Enter("SharpnessTraining");
        const std::string bundle = SkinBundle(5);
        if (source == Source::Registry) {
            BundleManager::GetInstance().AddBundleFile(
                kFirstSkin, Engine::AssetArchive::Parse(
                                std::make_shared<const std::vector<uint8_t>>(bundle.begin(), bundle.end())));
        }
        if (source == Source::CacheFile) CacheBundle(kFirstSkin, bundle);
        if (source == Source::Download) Http->Reply(BundleUrl(kFirstSkin), 200, bundle);

        Press("UICanvas/PanelStart/BtnStart");
        // For the download this must be false right after the tap, and the wait below then covers
        // the frames the reply needs.
        EXPECT_EQ(Started(), source != Source::Download) << "a skin at hand starts in the frame of the tap";
        if (source == Source::Download) {
            ASSERT_TRUE(Rt().RunUntil([] { return Started(); }, 50));
            EXPECT_EQ(Http->CountFor(BundleUrl(kFirstSkin)), 1u);
            // A downloaded bundle is also written to the cache folder, where a later start can
            // find it.
            EXPECT_TRUE(std::filesystem::exists(PathStatic::PersistentDataPath::BUNDLE() + "/" + kFirstSkin));
        } else {
            EXPECT_EQ(Http->CountFor(BundleUrl(kFirstSkin)), 0u);
        }
        // Whichever source served it, the bundle ends up in the registry. The five pictures of the
        // test bundle become the list, and the one shown is the entry at Range().
        EXPECT_TRUE(BundleManager::GetInstance().BundleDic().count(kFirstSkin));
        EXPECT_EQ(Flat().SkinList().size(), 5u);
        EXPECT_EQ(Flat().ST_item->Sprite(), Flat().SkinList()[static_cast<size_t>(Flat().Range())]);
    }
}

// Follows one player: the first skin fails with 404, the second loads, and the scene is then
// entered again. The failure must leave the start panel usable and store no choice.
TEST_F(SharpnessFlatTest, AFailedDownloadSaysTheSkinIsLostAndAnotherSkinCanBeStarted) {
    Http->Reply(BundleUrl(kFirstSkin), 404, "");
    Press("UICanvas/PanelStart/BtnStart");
    // Gives the reply time to arrive; the panel has to be still there afterwards.
    RunFrames(10);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(LogContains(SkinPicker::kSkinLost));
    EXPECT_TRUE(LogContains(std::string("皮肤包下载失败，请检查平台Android和包名") + kFirstSkin));
    EXPECT_EQ(Engine::Prefs::GetInt(SH_GameManager::kSkinKey, -1), -1) << "only a loaded skin is stored";

    Http->Reply(BundleUrl(kSecondSkin), 200, SkinBundle(3));
    DropdownAt("UICanvas/PanelStart/DropdownSkin")->SetValue(1);
    Press("UICanvas/PanelStart/BtnStart");
    ASSERT_TRUE(Rt().RunUntil([] { return Started(); }, 50));
    EXPECT_EQ(Engine::Prefs::GetInt(SH_GameManager::kSkinKey, -1), 1);

    // The scene again: the stored skin is shown, and its registered bundle starts it at once.
    Enter("SharpnessTraining");
    EXPECT_EQ(DropdownAt("UICanvas/PanelStart/DropdownSkin")->Value(), 1);
    Press("UICanvas/PanelStart/BtnStart");
    EXPECT_TRUE(Started());
    // Still one request in total: the second start used the bundle registered by the first.
    EXPECT_EQ(Http->CountFor(BundleUrl(kSecondSkin)), 1u);
}

// The stored 99 is beyond the list and is brought back to the last index, the number of options
// minus one.
TEST_F(SharpnessFlatTest, AStoredChoiceBeyondTheListShowsTheLastSkinAndASecondTapStartsNothingMore) {
    Engine::Prefs::SetInt(SH_GameManager::kSkinKey, 99);
    Enter("SharpnessTraining");
    Engine::Dropdown* dropdown = DropdownAt("UICanvas/PanelStart/DropdownSkin");
    EXPECT_EQ(dropdown->Value(), static_cast<int>(dropdown->Options().size()) - 1);

    // Held replies keep the first request open, so the second tap arrives while the skin is still
    // loading and must not send another.
    Http->SetHold(true);
    Press("UICanvas/PanelStart/BtnStart");
    Press("UICanvas/PanelStart/BtnStart");
    EXPECT_EQ(Http->CountFor(BundleUrl("universalskin_numbers")), 1u) << "one request, for the last skin";
}

// On the 1920 wide screen the side bands end at 576 and begin at 1344. A small picture lies in 80
// to 576 or in 1344 to 1840. The large one after it avoids that same band: 576 to 1760 after a
// left one, 160 to 1344 after a right one.
TEST_F(SharpnessFlatTest, EachJumpShowsTheSmallPictureInASideBandThenTheLargeOneOutsideIt) {
    // A skin with a single picture makes the sprite predictable, so the random draw can't affect
    // the last check of a jump.
    CacheBundle(kFirstSkin, SkinBundle(1));
    Press("UICanvas/PanelStart/BtnStart");
    SH_GameManager& m = Flat();
    const float W = 1920.0f;
    std::set<int> sides;
    size_t sounds = 0;
    for (int jump = 0; jump < 24; ++jump) {
        const Engine::Vector3 small = m.ST_item->GetTransform()->Position();
        EXPECT_EQ(UiKit::RectOf(m.ST_item.Get())->SizeDelta().x, SH_GameManager::kSmall);
        const bool left = small.x <= 0.3f * W;
        // The two numbers are just labels for left and right; over 24 jumps both must appear.
        sides.insert(left ? 2 : 3);
        if (left) {
            EXPECT_GE(small.x, 80.0f);
        } else {
            EXPECT_GE(small.x, 0.7f * W);
            EXPECT_LE(small.x, W - 80.0f);
        }
        // Waiting exactly one phase moves the test to the next picture, so the loop stays in step:
        // small at its top, large here, and small again after the second wait.
        RunFor(SH_GameManager::kSmallSeconds);
        const Engine::Vector3 large = m.ST_item->GetTransform()->Position();
        EXPECT_EQ(UiKit::RectOf(m.ST_item.Get())->SizeDelta().x, SH_GameManager::kLarge);
        if (left) {
            EXPECT_GE(large.x, 0.3f * W);
            EXPECT_LE(large.x, W - 160.0f);
        } else {
            EXPECT_GE(large.x, 160.0f);
            EXPECT_LE(large.x, 0.7f * W);
        }
        EXPECT_GE(large.y, 160.0f);
        EXPECT_LE(large.y, 1080.0f - 160.0f);
        EXPECT_EQ(m.ST_item->Sprite(), m.SkinList()[0]) << "a one-picture skin shows that picture every time";
        RunFor(SH_GameManager::kLargeSeconds);
        // The three clips are summed, because any of them may play at a jump. The sum covers the
        // whole run, so the last round's value is the one that counts.
        sounds = Heard("Jump1") + Heard("Jump2") + Heard("Jump3");
    }
    EXPECT_EQ(sides, (std::set<int>{2, 3}));
    // 24 rounds make 48 sounds. The wait that ends the last round brings up one more small
    // picture, which gives 49.
    EXPECT_EQ(sounds, 2u * 24u + 1u) << "a sound at every jump, the 25th small one included";
}

// The raster's name and its cached bundle have to be in place before the scene is entered, since
// the scene is built from them. The lower sorting order is what puts it behind the pictures.
TEST_F(SharpnessFlatTest, TheChosenRasterShowsBehindThePictures) {
    GameStatic::RasterCNName = "粗斜纹黑白光栅向上运动慢";
    CacheBundle("oblique_blackandwhite", RasterBundle("oblique_blackandwhite"));
    Enter("SharpnessTraining");
    Step();
    Engine::GameObject* slide = UiDriver::Find("RasterCanvas/RasterArea/SlideRaster");
    ASSERT_NE(slide, nullptr);
    const auto& sprite = slide->GetComponent<Engine::Image>()->Sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "oblique_blackandwhite");
    EXPECT_LT(UiDriver::Find("RasterCanvas")->GetComponent<Engine::Canvas>()->SortingOrder,
              UiDriver::Find("UICanvas")->GetComponent<Engine::Canvas>()->SortingOrder);
}

// The split-screen form on the wide phone its jump area is worked out for.
class SharpnessSplitScreenTest : public SharpnessTest {
protected:
    // One eye gets half the width, 1200 x 1080. With a height of 1.875 the area is 1.875 x 1200 /
    // 1080 = 2.083 wide, the value checked in the first test.
    SharpnessSplitScreenTest() : SharpnessTest(2400, 1080) {}
    void SetUp() override {
        SharpnessTest::SetUp();
        Enter("SharpnessTrainingVR");
    }
    static SH_GameManager_VR& VR() { return Manager<SH_GameManager_VR>(); }
    static int Mask(const char* camera) {
        return UiDriver::Find(camera)->GetComponent<Engine::Camera>()->CullingMask();
    }
};

// Follows one start in time: the placing voice, twelve seconds of count pictures from 12 to 1, the
// start voice, then the jumps. The jump loop relies on these waits adding up, because it begins at
// the first small picture.
TEST_F(SharpnessSplitScreenTest, BothEyesSeeTheCountdownAndTheJumpsInAnAreaSizedFromOneEyesView) {
    CacheBundle(kFirstSkin, SkinBundle(4));
    Press("UICanvas/PanelStart/BtnStart");
    SH_GameManager_VR& m = VR();
    EXPECT_NEAR(m.Width(), 2.083f, 1e-3f);
    EXPECT_NEAR(m.Height(), 1.875f, 1e-6f);
    EXPECT_EQ(Engine::Prefs::GetInt(SH_GameManager_VR::kSkinKey, -1), 0);
    EXPECT_FALSE(UiDriver::Shown("UICanvas/PanelStart"));
    EXPECT_EQ(Heard(SplitScreenCountdown::kPlaceVoice), 1u);
    EXPECT_FALSE(m.StartRenderer->Sprite()) << "no count picture while the phone goes in";

    const double place = m.SoundClips.WaitSeconds(SH_GameManager_VR::kPlaceClip);
    // The extra 0.05 s puts the readings just after a change of picture instead of right on it.
    RunFor(place + 0.05);
    EXPECT_EQ(m.StartRenderer->Sprite()->Name(), "12");
    RunFor(11.0);
    EXPECT_EQ(m.StartRenderer->Sprite()->Name(), "1");
    // A mask of 1 has only the lowest layer bit set. Equal masks on the two cameras mean that
    // neither eye is left out.
    EXPECT_EQ(Mask("LCamera"), 1);
    EXPECT_EQ(Mask("RCamera"), 1);
    RunFor(1.0);
    EXPECT_EQ(Heard(SH_GameManager_VR::kStartVoice), 1u);
    EXPECT_FALSE(m.StartRenderer->Enabled());
    RunFor(m.SoundClips.WaitSeconds(SH_GameManager_VR::kStartClip));

    std::set<std::pair<bool, bool>> combinations;
    for (int jump = 0; jump < 40; ++jump) {
        const Engine::Vector3 small = m.ST_Item_VR->GetTransform()->Position();
        EXPECT_EQ(m.ST_Item_VR->Size().x, SH_GameManager_VR::kSmall);
        // The inner limit is 0.4 x 2.083 = 0.833, so a small picture stays out of the middle on
        // either side. The 1e-4 allows for float error at the edges.
        EXPECT_GE(std::abs(small.x), 0.4f * m.Width() - 1e-4f);
        EXPECT_LE(std::abs(small.x), m.Width() + 1e-4f);
        EXPECT_LE(std::abs(small.y), m.Height() + 1e-4f);
        RunFor(2.0);
        const Engine::Vector3 large = m.ST_Item_VR->GetTransform()->Position();
        EXPECT_EQ(m.ST_Item_VR->Size().x, SH_GameManager_VR::kLarge);
        // The large one keeps out of its own outer band only: of the right band with side 0, else of the left.
        const bool largeKeepsRight = large.x <= 0.4f * m.Width();
        const bool largeKeepsLeft = large.x >= -0.4f * m.Width();
        EXPECT_TRUE(largeKeepsRight || largeKeepsLeft);
        // The second value is true only for a large picture left of -0.833; one in the middle
        // counts as false. If the large side followed from the small one, some of the four pairs
        // could not occur, and 40 jumps give them ample chance to.
        combinations.insert({small.x > 0.0f, largeKeepsRight && !largeKeepsLeft});
        EXPECT_EQ(Mask("LCamera"), 1) << "both eyes throughout";
        EXPECT_EQ(Mask("RCamera"), 1);
        RunFor(3.0);
    }
    EXPECT_EQ(combinations.size(), 4u) << "the two sides of a jump are drawn independently";
}

// Both raster canvases carry the same name, so they are collected by type and filtered by name.
TEST_F(SharpnessSplitScreenTest, EachEyeHasTheRasterBehindTheWorldThroughItsOwnCamera) {
    std::set<const Engine::Camera*> cameras;
    for (auto* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
        if (canvas->GetGameObject()->Name() != "RasterCanvas") continue;
        EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
        cameras.insert(canvas->WorldCamera.Get());
    }
    // Comparing sets of cameras demands the left and the right one and rules out a third; two
    // canvases on one camera would leave a single entry and fail.
    EXPECT_EQ(cameras, (std::set<const Engine::Camera*>{UiDriver::Find("LCamera")->GetComponent<Engine::Camera>(),
                                                        UiDriver::Find("RCamera")->GetComponent<Engine::Camera>()}));
}

}  // namespace
}  // namespace Lumora::Testing
