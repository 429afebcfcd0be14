#pragma once

#include "Scripts/Model/Tables/NativeSceneConfig.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Content {

// A recipe given in memory rather than found below the source folder (tests, one-off content).
struct RecipeSource {
    std::string Origin;  // named in messages
    std::string Json;
};

struct ContentBuildOptions {
    std::string OutDir;
    // The checkout: recipes below HotUpdate/ and Scripts/View/, the scene table and the course seed. Empty: only
    // Rows and ExtraRecipes.
    std::string SourceRoot;
    std::string SecretKeyHex;
    std::string AppVersion;   // empty: the app's default version
    std::string ContentBase;  // empty: the seed keeps its local addresses
    // Instead of SourceRoot/Resources/Tables/NativeSceneConfig.json.
    std::optional<std::vector<NativeSceneConfig::Config>> Rows;
    std::vector<RecipeSource> ExtraRecipes;
    // Threads rendering assets and writing packages; 0: one per core. The output is the same for any count.
    unsigned Jobs = 0;
};

struct PackageSummary {
    std::string Name;
    std::string Version;
    size_t FileCount = 0;  // data files of this version
    std::vector<std::string> ScenePaths;
};

struct ContentBuildResult {
    bool Ok = false;
    std::string Error;
    std::string PublicKeyHex;
    std::vector<PackageSummary> Packages;   // by name
    std::vector<std::string> Bundles;       // bundle names written
    std::vector<std::string> MediaFiles;    // content-tree paths written from recipes
    std::vector<std::string> Placeholders;  // content-tree paths of stand-in pictures for the seed
    std::vector<std::string> SkippedMedia;  // seed media in the content tree that nothing generates yet
    std::vector<std::string> Warnings;
};

// Renders every recipe and writes the content tree into OutDir: one signed package per PackageName of the scene
// table (each row's scene at NativeSceneConfig::ScenePath, built from its recipe assets and a "scene.json"), the
// image bundles, the media files, stand-ins for the seed's pictures, Seed/courses.json and package-public-key.txt.
// The same input gives the same bytes; nothing is written outside OutDir. Any recipe problem fails the whole build
// before a file is written.
ContentBuildResult BuildContent(const ContentBuildOptions& options);

}  // namespace Lumora::Content
