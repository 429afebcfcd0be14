#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"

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

}  // namespace BenchSupport
