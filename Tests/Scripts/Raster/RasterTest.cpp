/*
 * Gives raster tests a loopback server that answers each bundle request with a tiny archive, and a
 * scene that builds the layer under test. SetUp installs the server, UseTables may then replace
 * the tables, and LoadLayer builds the layer that the remaining helpers inspect. Options, Missing
 * and Extra are read during or after loading, so a test sets them before LoadLayer.
 */
#include "Tests/Scripts/Raster/RasterTest.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/CanvasScaler.h"
#include "Scripts/Config/GameStatic.h"

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {

namespace {

// Encoded once and shared by every bundle, so pictures differ by name and not by their pixels.
const std::vector<uint8_t>& Png() {
    static const std::vector<uint8_t> bytes = Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, Engine::Color::green));
    return bytes;
}

}  // namespace

void RasterTest::SetUp() {
    NetLayerTest::SetUp();
    // Saved before a test can call UseTables, so that TearDown can put it back in either case.
    _oldRoot = Engine::BuiltinResources::Root();
    Options.AreaSize = {300.0f, 200.0f};
    Png();  // made here, so the server threads only read it
    auto& server = UseLoopback();
    server.Get(std::string(kBundlePath) + "*", [this](const Engine::LoopbackRequest& request) {
        // What follows the bundle prefix is the picture name, the same form that Missing holds and
        // Requested returns.
        const std::string name = request.Path.substr(std::string(kBundlePath).size());
        // Missing is only changed before the layer loads, while no request runs.
        if (Missing.count(name)) return Engine::LoopbackReply::Text(404, "no such bundle");
        Engine::LoopbackReply reply = Engine::LoopbackReply::Text(200, BundleOf(name));
        reply.ContentType = "application/octet-stream";
        return reply;
    });
}

void RasterTest::TearDown() {
    Engine::BuiltinResources::SetRoot(_oldRoot);
    NetLayerTest::TearDown();
}

// Runs on the server threads, so it works with a local writer and the shared picture only. The
// string is built from an iterator pair, which keeps zero bytes inside the archive.
std::string RasterTest::BundleOf(const std::string& abName) {
    Engine::AssetArchiveWriter writer;
    writer.Add("Raster/" + abName, Engine::AssetType::Image, Png());
    const auto bytes = writer.Build();
    return {bytes.begin(), bytes.end()};
}

void RasterTest::WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A table passed as nullopt is not written at all, which differs from an empty string: that
// creates an empty file. The root is switched last, once the files are in place.
void RasterTest::UseTables(const std::optional<std::string>& rasterText, const std::optional<std::string>& typeConfig) {
    _resources.emplace();
    const auto root = _resources->Path();
    std::filesystem::create_directories(root / "Tables");
    std::filesystem::create_directories(root / "TextData");
    if (rasterText) std::ofstream(root / "TextData/OldAllRasterData", std::ios::binary) << *rasterText;
    if (typeConfig) std::ofstream(root / "Tables/RasterTypeConfig.json", std::ios::binary) << *typeConfig;
    Engine::BuiltinResources::SetRoot(root.string());
}

void RasterTest::LoadLayer(const std::string& rasterName) {
    // Set before the scene loads, because the layer is built inside the scene callback.
    GameStatic::RasterCNName = rasterName;
    Engine::SceneRegistry::Register(kScene, "Scenes/Tests/RasterScene.scene", [this](Engine::Scene&) {
        _manager = BuildRasterLayer(Options);
        if (Extra) Extra();
    });
    ASSERT_TRUE(Rt().LoadSceneNow(kScene));
    ASSERT_TRUE(_manager.Alive());
}

Engine::Image* RasterTest::ImageOf(int area, int child) const {
    Engine::RectTransform* rect = Area(area);
    // The slide area carries the image on its own object, so child is ignored there; other areas
    // hold it on the child with that index.
    if (area == TypeRunRaster::kSlideArea) return rect->GetGameObject()->GetComponent<Engine::Image>();
    return rect->GetChild(child)->GetGameObject()->GetComponent<Engine::Image>();
}

std::string RasterTest::SpriteName(const Engine::Image* image) {
    // A missing image or sprite gives an empty name, so tests can compare without checking for
    // null.
    return image && image->Sprite() ? image->Sprite()->Name() : std::string();
}

float RasterTest::PixelsPerUnit() const {
    return Run()->RasterCanvas->ReferencePixelsPerUnit;
}

// Lists each requested picture once, in the order of first request: a, b, a gives a, b.
std::vector<std::string> RasterTest::Requested() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& request : Server->Requests()) {
        // Searching backwards from position 0 can match only at the start, so this skips paths
        // without the bundle prefix.
        if (request.Path.rfind(kBundlePath, 0) != 0) continue;
        std::string name = request.Path.substr(std::string(kBundlePath).size());
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace Lumora::Testing
