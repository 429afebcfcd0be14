#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Tools/Content/ContentRecipe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Content {

// One recipe asset to the bytes of its file: PNG, GIF or WAV.
class AssetRenderer {
public:
    // nullopt with the reason in `error` (without the file and asset name; the caller adds them).
    static std::optional<std::vector<uint8_t>> Render(const ContentRecipe::Asset& asset, std::string* error);
    // The archive type an asset of this kind is stored as.
    static Engine::AssetType ArchiveType(ContentRecipe::AssetKind kind);
};

}  // namespace Lumora::Content
