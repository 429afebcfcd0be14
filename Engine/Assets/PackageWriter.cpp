/*
 * Turns scenes, given as archives in memory, into a signed package folder. AddScene only collects;
 * BuildManifest does the checking and names each archive after its hash, and Write stores the
 * result. Write builds and signs the manifest before touching the disk, so bad input or a bad key
 * leaves the folder as it was. FileNameOf is used in both steps, which is what makes the names on
 * disk agree with those in the manifest.
 */
#include "Engine/Assets/PackageWriter.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageCache.h"

#include <filesystem>
#include <memory>
#include <set>

namespace Engine {
namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The name depends on the content alone, so equal archives share one file across scenes and
// versions.
std::string FileNameOf(const std::vector<uint8_t>& bytes) {
    return Sha256Hex(bytes) + "." + PackageWriter::kArchiveExtension;
}

// A view without a copy: valid only while `bytes` lives and is not resized.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

PackageWriter::PackageWriter(std::string package, std::string version, std::string appVersion)
    : _package(std::move(package)), _version(std::move(version)), _appVersion(std::move(appVersion)) {}

// Nothing is checked here; an empty or repeated path is reported by BuildManifest. Scenes and
// their archives keep the order in which they were added.
void PackageWriter::AddScene(std::string scenePath, std::vector<std::vector<uint8_t>> archives) {
    _scenes.push_back({std::move(scenePath), std::move(archives)});
}

std::optional<PackageManifest> PackageWriter::BuildManifest(std::string* error) const {
    if (!PackageManifest::IsValidPackageName(_package)) {
        Fail(error, "invalid package name '" + _package + "'");
        return std::nullopt;
    }
    if (!PackageManifest::IsValidVersion(_version)) {
        Fail(error, "invalid version '" + _version + "'");
        return std::nullopt;
    }
    PackageManifest m;
    m.package = _package;
    m.version = _version;
    m.appVersion = _appVersion;
    std::set<std::string> paths;
    for (const SceneInput& scene : _scenes) {
        // insert() reports false in `second` when the path is already in the set, so one call both
        // tests and records it.
        if (scene.path.empty() || !paths.insert(scene.path).second) {
            Fail(error, "scene path '" + scene.path + "' is empty or given twice");
            return std::nullopt;
        }
        PackageManifest::SceneEntry entry{scene.path, {}};
        for (const auto& bytes : scene.archives) {
            // A builder mistake shows here rather than on a child's device.
            std::string why;
            if (!AssetArchive::Parse(std::make_shared<const std::vector<uint8_t>>(bytes), &why)) {
                Fail(error, "scene '" + scene.path + "' has an archive that does not parse: " + why);
                return std::nullopt;
            }
            std::string name = FileNameOf(bytes);
            // An archive used by two scenes is listed once in m.files but named in both scene
            // entries, for example 2 scenes with 3 archives each and 1 in common give 5 files. The
            // first 64 characters of the name are the hash, so it is not computed again.
            if (!m.FindFile(name)) m.files.push_back({name, bytes.size(), name.substr(0, 64)});
            // The move leaves `name` unusable, so this has to follow the line that reads it.
            entry.files.push_back(std::move(name));
        }
        m.scenes.push_back(std::move(entry));
    }
    return m;
}

bool PackageWriter::Write(const std::string& folder, const std::string& secretKeyHex, std::string* error) const {
    auto manifest = BuildManifest(error);
    if (!manifest) return false;
    // Kept in one string because the signature holds for exactly these bytes; the same string is
    // written below.
    const std::string json = manifest->ToJson();
    const std::string signature = PackageSigner::Sign(json, secretKeyHex);
    // Sign returns an empty string for a key it cannot decode or whose length is wrong.
    if (signature.empty()) return Fail(error, "the secret key is not a valid signing key");

    namespace fs = std::filesystem;
    const fs::path out(folder);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) return Fail(error, "cannot create " + folder + ": " + ec.message());
    for (const SceneInput& scene : _scenes) {
        for (const auto& bytes : scene.archives) {
            const fs::path path = out / FileNameOf(bytes);
            // Same name, same bytes: an unchanged file of an earlier version is left alone.
            if (fs::file_size(path, ec) == bytes.size() && !ec) continue;
            if (!PackageCache::WriteFileAtomic(path, AsText(bytes), error)) return false;
        }
    }
    // The order is what readers depend on: data files first, then the manifest and its signature,
    // and version.txt last. && stops at the first failure, so version.txt does not announce a
    // version whose files were not all written.
    return PackageCache::WriteFileAtomic(out / ("manifest_" + _version + ".json"), json, error) &&
           PackageCache::WriteFileAtomic(out / ("manifest_" + _version + ".sig"), signature, error) &&
           PackageCache::WriteFileAtomic(out / "version.txt", _version + "\n", error);
}

}  // namespace Engine
