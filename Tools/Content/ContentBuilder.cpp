#include "Tools/Content/ContentBuilder.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageCache.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Platform/Settings.h"
#include "Tools/Content/AssetRenderer.h"
#include "Tools/Content/ContentLayout.h"
#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/CourseSeed.h"
#include "Tools/Content/PictureRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Lumora::Content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

constexpr const char* kRecipeSuffix = ".content.json";

struct Entry {
    Bytes Data;
    Engine::AssetType Type = Engine::AssetType::Bytes;
    std::string Origin;
    bool Placeholder = false;
};

// Everything a build writes, gathered before the first file so a bad recipe leaves the output as it was.
struct Plan {
    std::map<std::string, std::map<std::string, Entry>> SceneEntries;  // scene name -> archive entry name -> data
    std::map<std::string, std::map<std::string, Entry>> Bundles;       // bundle name -> asset name -> data
    std::map<std::string, Entry> Media;                                // content-tree path -> data
};

struct BuildError {
    std::string Text;
};

bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool SafeAppVersion(const std::string& v) {
    const std::string folder = ContentLayout::VersionFolder(v);
    return !folder.empty() && folder.size() <= 32 && std::all_of(folder.begin(), folder.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
    });
}

std::vector<NativeSceneConfig::Config> LoadRows(const ContentBuildOptions& o) {
    if (o.Rows) return *o.Rows;
    if (o.SourceRoot.empty()) throw BuildError{"no scene table: give the rows or a source folder"};
    const fs::path table = fs::path(o.SourceRoot) / "Resources/Tables/NativeSceneConfig.json";
    std::string text;
    if (!ReadText(table, text)) throw BuildError{"cannot read the scene table " + table.string()};
    try {
        return nlohmann::json::parse(text).get<NativeSceneConfig>().Configs;
    } catch (const std::exception& e) {
        throw BuildError{"the scene table " + table.string() + " is malformed: " + e.what()};
    }
}

// The recipe files below the source folder's scene trees, by path relative to it, sorted.
std::vector<std::pair<std::string, fs::path>> FindRecipeFiles(const std::string& sourceRoot) {
    std::vector<std::pair<std::string, fs::path>> out;
    if (sourceRoot.empty()) return out;
    const fs::path root(sourceRoot);
    for (const char* tree : {"HotUpdate", "Scripts/View"}) {
        std::error_code ec;
        if (!fs::is_directory(root / tree, ec)) continue;
        for (fs::recursive_directory_iterator it(root / tree, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            if (name.size() <= std::string_view(kRecipeSuffix).size() || !name.ends_with(kRecipeSuffix)) continue;
            out.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
        }
        if (ec) throw BuildError{"cannot list " + (root / tree).string() + ": " + ec.message()};
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ContentRecipe> LoadRecipes(const ContentBuildOptions& o) {
    std::vector<ContentRecipe> recipes;
    std::string error;
    for (const auto& [relative, path] : FindRecipeFiles(o.SourceRoot)) {
        auto r = ContentRecipe::Load(path.string(), relative, &error);
        if (!r) throw BuildError{error};
        recipes.push_back(std::move(*r));
    }
    for (const RecipeSource& extra : o.ExtraRecipes) {
        auto r = ContentRecipe::Parse(extra.Json, extra.Origin, &error);
        if (!r) throw BuildError{error};
        recipes.push_back(std::move(*r));
    }
    return recipes;
}

void Place(std::map<std::string, Entry>& into, const std::string& key, Entry entry, const std::string& what,
           const std::string& origin, const std::string& assetName) {
    auto [it, fresh] = into.emplace(key, entry);
    if (!fresh) {
        throw BuildError{origin + ": asset '" + assetName + "': " + what + " already comes from " + it->second.Origin};
    }
}

Plan RenderAll(const std::vector<ContentRecipe>& recipes, const std::set<std::string>& tableScenes,
               ContentBuildResult& result) {
    Plan plan;
    for (const ContentRecipe& recipe : recipes) {
        for (const std::string& scene : recipe.Scenes) {
            if (!tableScenes.count(scene)) {
                result.Warnings.push_back(recipe.Origin + ": scene '" + scene +
                                          "' is not in the scene table; its scene assets are not packaged");
            }
        }
        for (const ContentRecipe::Asset& asset : recipe.Assets) {
            std::string why;
            auto bytes = AssetRenderer::Render(asset, &why);
            if (!bytes) throw BuildError{recipe.Origin + ": asset '" + asset.Name + "': " + why};
            Entry entry{std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)),
                        AssetRenderer::ArchiveType(asset.Kind), recipe.Origin};
            switch (asset.Goes) {
                case ContentRecipe::Target::Scene: {
                    const std::string file = asset.Name + "." + ContentRecipe::ExtensionOf(asset);
                    for (const std::string& scene : recipe.Scenes) {
                        if (!tableScenes.count(scene)) continue;
                        Place(plan.SceneEntries[scene], file, entry, "scene '" + scene + "' entry '" + file + "'",
                              recipe.Origin, asset.Name);
                    }
                    break;
                }
                case ContentRecipe::Target::Bundle:
                    // Bundle assets are looked up by their bare name.
                    Place(plan.Bundles[asset.Bundle], asset.Name, entry,
                          "bundle '" + asset.Bundle + "' entry '" + asset.Name + "'", recipe.Origin, asset.Name);
                    break;
                case ContentRecipe::Target::Media:
                    Place(plan.Media, asset.MediaPath, entry, "media file '" + asset.MediaPath + "'", recipe.Origin,
                          asset.Name);
                    break;
            }
        }
    }
    return plan;
}

std::vector<uint8_t> SceneArchive(const NativeSceneConfig::Config& row, const std::map<std::string, Entry>* entries) {
    std::map<std::string, std::pair<Engine::AssetType, std::vector<uint8_t>>> sorted;
    if (entries) {
        for (const auto& [name, e] : *entries) sorted[name] = {e.Type, *e.Data};
    }
    nlohmann::ordered_json info;
    info["sceneName"] = row.SceneName;
    info["displayName"] = row.ChinaSceneName;
    const std::string text = info.dump(2) + "\n";
    sorted["scene.json"] = {Engine::AssetType::Json, std::vector<uint8_t>(text.begin(), text.end())};
    Engine::AssetArchiveWriter writer;
    for (auto& [name, item] : sorted) writer.Add(name, item.first, std::move(item.second));
    return writer.Build();
}

std::string PackageVersion(const std::string& package,
                           const std::vector<std::pair<std::string, std::vector<uint8_t>>>& scenes) {
    std::string key = "package\n" + package + "\n";
    for (const auto& [path, archive] : scenes) key += path + "\n" + Engine::Sha256Hex(archive) + "\n";
    return "v" + Engine::Sha256Hex(reinterpret_cast<const uint8_t*>(key.data()), key.size()).substr(0, 16);
}

void WriteFile(const fs::path& out, const std::string& relative, std::string_view bytes) {
    std::string error;
    if (!Engine::PackageCache::WriteFileAtomic(out / relative, bytes, &error)) throw BuildError{error};
}

std::string_view AsText(const std::vector<uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

void Build(const ContentBuildOptions& o, ContentBuildResult& result) {
    if (o.OutDir.empty()) throw BuildError{"no output folder given"};
    const std::string appVersion = o.AppVersion.empty() ? Engine::Settings{}.AppVersion : o.AppVersion;
    if (!SafeAppVersion(appVersion)) throw BuildError{"the app version '" + appVersion + "' cannot name a folder"};
    result.PublicKeyHex = Engine::PackageSigner::PublicKeyOf(o.SecretKeyHex);
    if (result.PublicKeyHex.empty()) throw BuildError{"the signing key is not a hex Ed25519 secret key"};
    std::string contentBase;
    if (!o.ContentBase.empty()) {
        auto base = CourseSeed::NormaliseBase(o.ContentBase);
        if (!base) throw BuildError{"the content base '" + o.ContentBase + "' is not a plain http(s) address"};
        contentBase = *base;
    }

    const auto rows = LoadRows(o);
    std::map<std::string, std::vector<const NativeSceneConfig::Config*>> packages;
    std::set<std::string> tableScenes;
    for (const auto& row : rows) {
        if (!Engine::PackageManifest::IsValidPackageName(row.PackageName)) {
            throw BuildError{"scene '" + row.SceneName + "' has an invalid package name '" + row.PackageName + "'"};
        }
        if (!tableScenes.insert(row.SceneName).second) {
            throw BuildError{"scene '" + row.SceneName + "' is in the scene table twice"};
        }
        packages[row.PackageName].push_back(&row);
    }

    Plan plan = RenderAll(LoadRecipes(o), tableScenes, result);

    // Seed media nobody made: a labelled card, a short clip of it, or a chime.
    std::optional<CourseSeed> seed;
    const fs::path seedFile = o.SourceRoot.empty() ? fs::path() : fs::path(o.SourceRoot) / "Server/Seed/courses.json";
    std::string seedText;
    if (!seedFile.empty() && ReadText(seedFile, seedText)) {
        std::string error;
        seed = CourseSeed::Parse(seedText, &error);
        if (!seed) throw BuildError{seedFile.string() + ": " + error};
        for (const CourseSeed::Media& m : seed->MediaInTree()) {
            if (plan.Media.count(m.Path)) continue;
            std::optional<ContentRecipe::Asset> stand = CourseSeed::Placeholder(m);
            if (!stand) {
                result.SkippedMedia.push_back(m.Path);
                continue;
            }
            std::string why;
            auto bytes = AssetRenderer::Render(*stand, &why);
            if (!bytes) throw BuildError{"placeholder for " + m.Path + ": " + why};
            plan.Media[m.Path] = {std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)),
                                  AssetRenderer::ArchiveType(stand->Kind), "the course seed", true};
            result.Placeholders.push_back(m.Path);
        }
    } else if (!o.SourceRoot.empty()) {
        result.Warnings.push_back("no course seed at " + seedFile.string() + "; Seed/ is not written");
    }

    const fs::path out(o.OutDir);
    for (const auto& [name, packageRows] : packages) {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> scenes;
        for (const auto* row : packageRows) {
            auto it = plan.SceneEntries.find(row->SceneName);
            scenes.emplace_back(NativeSceneConfig::ScenePath(*row),
                                SceneArchive(*row, it == plan.SceneEntries.end() ? nullptr : &it->second));
        }
        std::sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 1; i < scenes.size(); ++i) {
            if (scenes[i].first == scenes[i - 1].first) {
                throw BuildError{"package '" + name + "' has two scenes at " + scenes[i].first};
            }
        }
        PackageSummary summary{name, PackageVersion(name, scenes), 0, {}};
        Engine::PackageWriter writer(name, summary.Version, appVersion);
        for (auto& [path, archive] : scenes) {
            summary.ScenePaths.push_back(path);
            writer.AddScene(path, {std::move(archive)});
        }
        std::string error;
        auto manifest = writer.BuildManifest(&error);
        if (!manifest) throw BuildError{"package '" + name + "': " + error};
        summary.FileCount = manifest->files.size();
        if (!writer.Write((out / ContentLayout::PackageDir(appVersion, name)).string(), o.SecretKeyHex, &error)) {
            throw BuildError{"package '" + name + "': " + error};
        }
        result.Packages.push_back(std::move(summary));
    }

    for (const auto& [bundle, assets] : plan.Bundles) {
        Engine::AssetArchiveWriter writer;
        for (const auto& [name, e] : assets) writer.Add(name, e.Type, *e.Data);
        WriteFile(out, ContentLayout::BundlePath(bundle), AsText(writer.Build()));
        result.Bundles.push_back(bundle);
    }
    for (const auto& [path, e] : plan.Media) {
        WriteFile(out, path, AsText(*e.Data));
        if (!e.Placeholder) result.MediaFiles.push_back(path);
    }
    if (seed) WriteFile(out, ContentLayout::SeedPath(), seed->Rewritten(contentBase));
    WriteFile(out, ContentLayout::PublicKeyPath(), result.PublicKeyHex + "\n");
}

}  // namespace

ContentBuildResult BuildContent(const ContentBuildOptions& options) {
    ContentBuildResult result;
    try {
        Build(options, result);
        result.Ok = true;
    } catch (const BuildError& e) {
        result.Error = e.Text;
    } catch (const std::exception& e) {
        result.Error = std::string("content build failed: ") + e.what();
    }
    return result;
}

}  // namespace Lumora::Content
