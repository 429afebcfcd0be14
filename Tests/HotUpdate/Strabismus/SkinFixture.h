#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Config/PathStatic.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Lumora::Testing {

// Skin bundles as the content server holds them: `count` small pictures named "<prefix>00", "<prefix>01", ...
inline std::string SkinBundle(int count, const std::string& prefix = "pic") {
    Engine::AssetArchiveWriter writer;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + (i < 10 ? "0" : "") + std::to_string(i);
        writer.Add("Skin/" + name + ".png", Engine::AssetType::Image,
                   Engine::EncodePng(*Engine::Texture2D::Solid(4, 4, Engine::Color::white)));
    }
    const auto bytes = writer.Build();
    return {bytes.begin(), bytes.end()};
}

// A raster bundle: one picture named like the bundle.
inline std::string RasterBundle(const std::string& abName) {
    Engine::AssetArchiveWriter writer;
    writer.Add("Raster/" + abName, Engine::AssetType::Image,
               Engine::EncodePng(*Engine::Texture2D::Solid(4, 4, Engine::Color::white)));
    const auto bytes = writer.Build();
    return {bytes.begin(), bytes.end()};
}

// A bundle laid into the bundle file cache, as an earlier download leaves it.
inline void CacheBundle(const std::string& abName, const std::string& bytes) {
    const std::string path = PathStatic::PersistentDataPath::BUNDLE() + "/" + abName;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Lumora::Testing
