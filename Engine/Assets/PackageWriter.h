#pragma once

#include "Engine/Assets/PackageManifest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Lays out one version of a package as the content server serves it, for the content builder: the scenes' archives
// as content-addressed data files (<sha256>.lmar; an archive shared by scenes is stored once), the manifest
// manifest_<version>.json, its signature manifest_<version>.sig and version.txt naming this version. Writing
// several versions into one folder keeps the older manifests, shares unchanged files, and leaves version.txt at
// the last one written. The output depends only on the input and the key.
class PackageWriter {
public:
    static constexpr const char* kArchiveExtension = "lmar";

    PackageWriter(std::string package, std::string version, std::string appVersion);

    // A scene built from these archives (AssetArchive bytes), looked up in that order.
    void AddScene(std::string scenePath, std::vector<std::vector<uint8_t>> archives);

    // The manifest the written folder holds; nullopt (with `error`) when the input is not a valid package.
    std::optional<PackageManifest> BuildManifest(std::string* error = nullptr) const;

    // Writes everything into `folder` (made when missing), each file through a temporary name, version.txt last so
    // a server never names a version whose files are not all there yet.
    bool Write(const std::string& folder, const std::string& secretKeyHex, std::string* error = nullptr) const;

private:
    struct SceneInput {
        std::string path;
        std::vector<std::vector<uint8_t>> archives;
    };

    std::string _package;
    std::string _version;
    std::string _appVersion;
    std::vector<SceneInput> _scenes;
};

}  // namespace Engine
