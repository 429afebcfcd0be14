#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"
#include "Tests/Scripts/Net/NetLayerTest.h"
#include "Tests/Support/TempDir.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A scene holding only the raster layer, and a loopback content server that answers every raster bundle with a
// one-picture bundle named like it (except the names in Missing). Tests use the shipped raster tables unless they
// hand in their own.
class RasterTest : public NetLayerTest {
protected:
    static constexpr const char* kScene = "RasterScene";
    static constexpr const char* kBundlePath = "/Lumora/Bundle/Common/Android/";

    void SetUp() override;
    void TearDown() override;

    // Built-in tables of the test's own; a null text or table is left out of the resources.
    void UseTables(const std::optional<std::string>& rasterText, const std::optional<std::string>& typeConfig);
    // GameStatic::RasterCNName = name, then the scene is built (Extra runs inside its builder, after the layer).
    void LoadLayer(const std::string& rasterName);

    RasterManager* Manager() const { return _manager.Get(); }
    TypeRunRaster* Run() const { return Manager()->TypeRun.Get(); }
    Engine::RectTransform* Area(int index) const { return Run()->TypeTransform[static_cast<size_t>(index)].Get(); }
    // The image of area [0], or child `child` of area [1] or [2].
    Engine::Image* ImageOf(int area, int child = 0) const;
    // The name of the sprite an image shows, "" for none.
    static std::string SpriteName(const Engine::Image* image);
    float PixelsPerUnit() const;
    bool Shown(int area) const { return Area(area)->GetGameObject()->ActiveSelf(); }

    // Bundle names asked of the server, each once, in the order first asked.
    std::vector<std::string> Requested() const;
    // A raster bundle: one picture named like the bundle.
    static std::string BundleOf(const std::string& abName);
    static void WriteFile(const std::string& path, const std::string& bytes);

    RasterLayerOptions Options;
    // Runs in the scene builder after the layer is built (before the layer's creation step).
    std::function<void()> Extra;
    std::set<std::string> Missing;

private:
    std::optional<TempDir> _resources;
    std::string _oldRoot;
    Engine::Handle<RasterManager> _manager;
};

}  // namespace Lumora::Testing
