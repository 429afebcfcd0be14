/*
 * Gives scene tests a landscape stage and a fake HTTP client that stands in as the process-wide
 * one, so that content requests stay under the test's control. A derived fixture passes in the
 * function that registers its scenes; SetUp then installs the client and the content address, and
 * the tests cache bundles before they enter a scene. The shared raster check runs that same path
 * for any scene name it is given and then inspects the canvases that result.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Lumora::Testing {

// The afterimage scenes on a landscape phone, with a scripted content server for the skins.
class AfterimageTest : public SceneTest {
public:
    static constexpr const char* kContent = "https://content.test/Lumora";
    // The first two rows of the built-in skin table.
    static constexpr const char* kFirstSkin = "universalskin_fruit";
    static constexpr const char* kSecondSkin = "universalskin_animals";
    // A sliding raster the child chose, and its bundle.
    static constexpr const char* kRasterName = "粗斜纹黑白光栅向上运动慢";
    static constexpr const char* kRaster = "oblique_blackandwhite";
    // Exact steps on the microsecond clock.
    static constexpr double kDt = 0.1;

protected:
    explicit AfterimageTest(std::function<void()> registration)
        : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = std::move(registration)}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // The base SetUp has to come first, because the client is built on the runtime's main
        // loop.
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
        HttpsConfig::ResourceUrl = kContent;
    }
    void TearDown() override {
        // The current client is a raw pointer into Http, so it is cleared before Http is
        // destroyed; the runtime whose loop the client was given goes last.
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        SceneTest::TearDown();
    }

    static std::string BundleUrl(const std::string& abName) {
        return std::string(kContent) + "/Bundle/Common/Android/" + abName;
    }
    static void Press(const std::string& path) {
        Engine::GameObject* go = UiDriver::Find(path);
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // test runs on after a missing button.
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Engine::Button>()->Press();
    }
    template <class M>
    static M& Manager() {
        // Dereferences the lookup unchecked, so a scene with a "Managers" object carrying an M
        // must have been entered.
        return *UiDriver::Find("Managers")->GetComponent<M>();
    }
    void Run(double seconds) { RunFor(seconds, kDt); }

    // The chosen raster is on the layer, behind the pictures, drawn through each eye camera in the split-screen form.
    void ExpectRasterBehindThePictures(const std::string& scene) {
        GameStatic::RasterCNName = kRasterName;
        // The choice and its bundle are both in place before the scene is entered, so the raster
        // can be found as the scene starts.
        CacheBundle(kRaster, RasterBundle(kRaster));
        Enter(scene);
        Step();
        const bool splitScreen = scene.find("VR") != std::string::npos;
        std::vector<Engine::Canvas*> layers;
        for (RasterManager* raster : Engine::FindObjectsOfType<RasterManager>()) {
            Engine::GameObject* go = raster->GetGameObject();
            layers.push_back(go->GetComponent<Engine::Canvas>());
            Engine::GameObject* slide = go->GetTransform()->Find("RasterArea/SlideRaster")->GetGameObject();
            const auto& sprite = slide->GetComponent<Engine::Image>()->Sprite();
            ASSERT_TRUE(sprite) << scene;
            EXPECT_EQ(sprite->Name(), kRaster);
        }
        // This must stay fatal: the camera checks below index layers[0] and layers[1].
        ASSERT_EQ(layers.size(), splitScreen ? 2u : 1u) << scene;
        const char* pictures = splitScreen ? "GameCanvas" : "UICanvas";
        for (Engine::Canvas* layer : layers) {
            EXPECT_LT(layer->SortingOrder, UiDriver::Find(pictures)->GetComponent<Engine::Canvas>()->SortingOrder);
        }
        if (splitScreen) {
            EXPECT_EQ(layers[0]->WorldCamera->GetGameObject()->Name(), "LCamera");
            EXPECT_EQ(layers[1]->WorldCamera->GetGameObject()->Name(), "RCamera");
        }
    }

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

}  // namespace Lumora::Testing
