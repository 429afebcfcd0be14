#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BenchSupport {

// A bundle of small white pictures named `names`, registered as a download leaves it, so a training bench finds its
// skin or raster at hand without a content server.
inline void RegisterPictureBundle(const std::string& abName, const std::vector<std::string>& names) {
    Engine::AssetArchiveWriter writer;
    for (const std::string& name : names) {
        writer.Add("Pictures/" + name, Engine::AssetType::Image,
                   Engine::EncodePng(*Engine::Texture2D::Solid(64, 64, Engine::Color::white)));
    }
    auto bytes = std::make_shared<const std::vector<uint8_t>>(writer.Build());
    BundleManager::GetInstance().AddBundleFile(abName, Engine::AssetArchive::Parse(bytes));
}

// The pictures "pic0.png" to "pic<count - 1>.png" of skin number `skin`, as its bundle would bring them.
inline void RegisterSkinPictures(int skin, int count) {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back("pic" + std::to_string(i) + ".png");
    RegisterPictureBundle(LocalDataManager::GetInstance().SkinConfigFileName(skin), pictures);
}

// The sliding raster a child would have chosen in the settings, with its bundle at hand.
inline void RegisterSlidingRaster() {
    constexpr const char* kRaster = "oblique_blackandwhite";
    RegisterPictureBundle(kRaster, {kRaster});
    GameStatic::RasterCNName = "粗斜纹黑白光栅向上运动慢";
}

}  // namespace BenchSupport
