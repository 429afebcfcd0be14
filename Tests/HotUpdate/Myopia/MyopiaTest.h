#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Tests/Support/ShellScreenTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A myopia training scene under the running shell, on a landscape screen, with a scripted HTTP client for the raster
// layer's pictures. `rows` are the scene-table rows the suite's scenes (and the scenes they lead to) need.
class MyopiaTest : public ShellScreenTest {
protected:
    MyopiaTest(std::function<void()> registration, std::string rows)
        : ShellScreenTest({.Width = 1920, .Height = 1080, .Register = std::move(registration)}, std::move(rows)) {}

    void SetUp() override {
        ShellScreenTest::SetUp();
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
    }
    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        ShellScreenTest::TearDown();
    }

    // A row of the scene table for a scene of the myopia group `group`.
    static std::string Row(const std::string& scene, const std::string& group) {
        return R"({"ChinaSceneName":")" + scene + R"(","SceneName":")" + scene + R"(","PackageName":")" + group +
               R"(","SceneFilePath":")" + scene + R"(.scene","SubcontractingName":")" + group + R"(","type":"Myopia"})";
    }
    static std::string Rows(const std::vector<std::string>& scenes, const std::string& group) {
        std::string rows;
        for (const std::string& scene : scenes) rows += (rows.empty() ? "" : ",") + Row(scene, group);
        return rows;
    }

    // The raster the user chose and its picture on the content server: the layer shows it, and no toast about a
    // missing picture lies over the screen.
    static constexpr const char* kRasterName = "粗斜纹黑白光栅向上运动慢";
    void ServeRaster() {
        UseShipped("TextData/OldAllRasterData");
        UseShipped("Tables/RasterTypeConfig.json");
        Engine::AssetArchiveWriter writer;
        writer.Add("Raster/oblique_blackandwhite", Engine::AssetType::Image,
                   Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, Engine::Color::white)));
        const auto bytes = writer.Build();
        Http->Reply(HttpsConfig::ResourceUrl + "/Bundle/Common/Android/oblique_blackandwhite", 200,
                    std::string(bytes.begin(), bytes.end()));
        GameStatic::RasterCNName = kRasterName;
    }
    // The picture the raster layer shows, "" for none.
    static std::string RasterPicture() {
        auto* slide = UiDriver::Find("RasterCanvas/RasterArea/SlideRaster")->GetComponent<Engine::Image>();
        return slide->Sprite() ? slide->Sprite()->Name() : "";
    }

    static VRCountController& Controller() {
        return *UiDriver::Find("VRCountController")->GetComponent<VRCountController>();
    }
    static Engine::Canvas* CanvasAt(const std::string& path) {
        return UiDriver::Find(path)->GetComponent<Engine::Canvas>();
    }
    // "CameraLeft" or "CameraRight" for a canvas drawn through that eye alone, "world" for one both eyes see,
    // "overlay" for one over the whole screen.
    static std::string DrawnBy(const Engine::Canvas* canvas) {
        switch (canvas->GetRenderMode()) {
            case Engine::RenderMode::ScreenSpaceOverlay:
                return "overlay";
            case Engine::RenderMode::WorldSpace:
                return "world";
            case Engine::RenderMode::ScreenSpaceCamera:
                return canvas->WorldCamera.Alive() ? canvas->WorldCamera->GetGameObject()->Name() : "overlay";
        }
        return "";
    }
    // The introduction and the twelve counts: the frame after the training's first.
    void RunCountdown() { RunFor(Controller().PracticeAudios.front()->Length() + VRCountController::kCountFrom); }

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

}  // namespace Lumora::Testing
