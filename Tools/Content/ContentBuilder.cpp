/*
 * Builds the complete content tree: signed scene packages, asset bundles, loose media, the course
 * seed and the public key. Build checks the options and the scene table, loads the recipes,
 * renders every asset into a Plan in memory and adds placeholders for seed media that no recipe
 * supplies, and only then starts writing. Rendering and package writing run in parallel, but their
 * results are gathered by index, so thread timing changes neither the output nor which error is
 * reported. Failures travel as BuildError up to BuildContent, which turns them into the result's
 * error text.
 */
#include "Tools/Content/ContentBuilder.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageCache.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Platform/Settings.h"
#include "Server/Seed/CourseSeed.h"
#include "Tools/Content/AssetRenderer.h"
#include "Tools/Content/ContentLayout.h"
#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/PictureRenderer.h"
#include "Tools/Content/SeedPlaceholder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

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

// Carries a message that is ready to show. It does not derive from std::exception, so each place
// that stops exceptions needs a separate catch for it.
struct BuildError {
    std::string Text;
};

// True means only that the file could be opened: an empty file succeeds and gives an empty string.
// Binary mode keeps line endings as they are.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Tests the folder name derived from the version, not the version itself. It must have 1 to 32
// characters from the ASCII letters, digits, '_' and '-', which rules out path separators and
// dots. The ranges are spelled out so that the locale has no say.
bool SafeAppVersion(const std::string& v) {
    const std::string folder = ContentLayout::VersionFolder(v);
    return !folder.empty() && folder.size() <= 32 && std::all_of(folder.begin(), folder.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
    });
}

std::vector<NativeSceneConfig::Config> LoadRows(const ContentBuildOptions& o) {
    // Rows passed in by the caller win, and the table file is then not read at all.
    if (o.Rows) return *o.Rows;
    if (o.SourceRoot.empty()) throw BuildError{"no scene table: give the rows or a source folder"};
    const fs::path table = fs::path(o.SourceRoot) / "Resources/Tables/NativeSceneConfig.json";
    std::string text;
    if (!ReadText(table, text)) throw BuildError{"cannot read the scene table " + table.string()};
    try {
        // Syntax errors and fields of the wrong shape both throw from this line and are reported
        // with the table's path.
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
        // A source folder may lack either tree; a missing one adds nothing and is not an error.
        if (!fs::is_directory(root / tree, ec)) continue;
        for (fs::recursive_directory_iterator it(root / tree, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            // The name must be longer than the suffix, so a file called just ".content.json" is
            // not taken for a recipe.
            if (name.size() <= std::string_view(kRecipeSuffix).size() || !name.ends_with(kRecipeSuffix)) continue;
            out.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
        }
        // A walk that stops on an error looks like one that reached the end, so ec is checked
        // here. Otherwise a build could leave out recipes without a word.
        if (ec) throw BuildError{"cannot list " + (root / tree).string() + ": " + ec.message()};
    }
    // Directory order differs between file systems. Sorting by relative path fixes the recipe
    // order, and with it the order of rendering, of warnings and of clash reports.
    std::sort(out.begin(), out.end());
    return out;
}

// The recipes and the parts files they include (by path from the source folder), each parts file read once.
struct Recipes {
    std::vector<ContentRecipe> Files;
    std::map<std::string, ContentRecipe> Parts;
};

// Works in two passes: first all recipes, files before the extra ones, then the parts files they
// include. Any problem throws, so a returned Recipes has each include present in Parts.
Recipes LoadRecipes(const ContentBuildOptions& o) {
    Recipes out;
    std::string error;
    for (const auto& [relative, path] : FindRecipeFiles(o.SourceRoot)) {
        auto r = ContentRecipe::Load(path.string(), relative, &error);
        if (!r) throw BuildError{error};
        out.Files.push_back(std::move(*r));
    }
    for (const RecipeSource& extra : o.ExtraRecipes) {
        auto r = ContentRecipe::Parse(extra.Json, extra.Origin, &error);
        if (!r) throw BuildError{error};
        out.Files.push_back(std::move(*r));
    }
    for (const ContentRecipe& recipe : out.Files) {
        // Names are checked within one recipe, across its own assets and all its includes. Two
        // recipes may include the same parts file, but one recipe cannot draw the same name from
        // two places, nor list a parts file with assets twice.
        std::set<std::string> names;
        for (const ContentRecipe::Asset& a : recipe.Assets) names.insert(a.Name);
        for (const std::string& include : recipe.Includes) {
            // A parts file is read and parsed for the first recipe that includes it, and later
            // recipes get the stored one. RenderAll relies on this: a shared asset has one
            // address, and so is rendered once.
            auto it = out.Parts.find(include);
            if (it == out.Parts.end()) {
                if (o.SourceRoot.empty()) throw BuildError{recipe.Origin + ": '" + include + "' needs a source folder"};
                std::string text;
                if (!ReadText(fs::path(o.SourceRoot) / include, text)) {
                    throw BuildError{recipe.Origin + ": cannot read the included '" + include + "'"};
                }
                auto parts = ContentRecipe::ParseParts(text, include, &error);
                if (!parts) throw BuildError{error};
                it = out.Parts.emplace(include, std::move(*parts)).first;
            }
            if (recipe.Scenes.empty())
                throw BuildError{recipe.Origin + ": includes '" + include + "' but names no scene"};
            for (const ContentRecipe::Asset& a : it->second.Assets) {
                if (!names.insert(a.Name).second) {
                    throw BuildError{recipe.Origin + ": asset '" + a.Name + "' is also in the included '" + include +
                                     "'"};
                }
            }
        }
    }
    return out;
}

// Runs work(0) .. work(count - 1) on up to `jobs` threads (0: one per core); returns when all are done.
void ParallelFor(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
    // hardware_concurrency may return 0 when the number of cores is unknown, so at least one job
    // is assumed.
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(jobs, count);
    std::atomic<size_t> next{0};
    // Each index is handed out once through the atomic counter, so a slow item holds up only its
    // own thread. `work` must not let an exception out on a pool thread, as that would end the
    // process.
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too: 4 jobs for 3 items start two
    // threads. With no items nothing starts, and run returns at once.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

// Adds an entry under a key that must still be free. The first entry stays in place, and the error
// names both the asset that came second and the origin of the first.
void Place(std::map<std::string, Entry>& into, const std::string& key, Entry entry, const std::string& what,
           const std::string& origin, const std::string& assetName) {
    auto [it, fresh] = into.emplace(key, entry);
    if (!fresh) {
        throw BuildError{origin + ": asset '" + assetName + "': " + what + " already comes from " + it->second.Origin};
    }
}

// Every asset rendered once (a shared piece too, however many recipes include it), on `jobs` threads; the plan is
// then put together in recipe order, so the output does not depend on which thread finished first.
Plan RenderAll(const Recipes& recipes, const std::set<std::string>& tableScenes, unsigned jobs,
               ContentBuildResult& result) {
    // One rendering to do. Asset and Origin point into the recipes, which must therefore stay
    // unchanged while jobs exist. Data stays null when rendering fails, and Why then holds the
    // reason.
    struct Job {
        const ContentRecipe::Asset* Asset;
        const std::string* Origin;
        Bytes Data;  // shared by every scene the asset goes into
        std::string Why;
    };
    std::vector<Job> work;
    // Keyed by address, not by name, since different recipes may use one name for different
    // assets.
    std::map<const ContentRecipe::Asset*, size_t> jobOf;
    auto add = [&](const ContentRecipe& file) {
        std::map<std::string, size_t> jobByName;
        for (const ContentRecipe::Asset& a : file.Assets) {
            // The index is first set to the slot a new job would take. For assets A, B (same as A)
            // and C, A becomes job 0, B is offered 1 but is pointed back to 0, and C then becomes
            // job 1.
            auto [it, fresh] = jobOf.emplace(&a, work.size());
            // Parsing put the original before it in the same file.
            if (fresh && !a.SameAs.empty()) it->second = jobByName.at(a.SameAs);
            // Equality holds only for an asset that needs a new job. One seen before, or one that
            // reuses another's rendering, has a smaller index and is not queued again.
            if (it->second == work.size()) work.push_back({&a, &file.Origin, nullptr, {}});
            jobByName.emplace(a.Name, it->second);
        }
    };
    for (const ContentRecipe& recipe : recipes.Files) {
        add(recipe);
        for (const std::string& include : recipe.Includes) add(recipes.Parts.at(include));
    }
    // All jobs are queued by now, so the vector no longer grows and each worker writes only to its
    // own slot. That is why no lock is needed.
    ParallelFor(work.size(), jobs, [&](size_t i) {
        if (auto bytes = AssetRenderer::Render(*work[i].Asset, &work[i].Why)) {
            work[i].Data = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        }
    });
    // Looks for failures in queue order after all threads are done, so with two bad assets the
    // same one is reported on each run.
    for (const Job& job : work) {
        if (!job.Data) throw BuildError{*job.Origin + ": asset '" + job.Asset->Name + "': " + job.Why};
    }

    Plan plan;
    for (const ContentRecipe& recipe : recipes.Files) {
        for (const std::string& scene : recipe.Scenes) {
            // An unknown scene is only a warning. Its scene assets are passed over below, while
            // the recipe's bundle and media assets are still placed.
            if (!tableScenes.count(scene)) {
                result.Warnings.push_back(recipe.Origin + ": scene '" + scene +
                                          "' is not in the scene table; its scene assets are not packaged");
            }
        }
        std::vector<const ContentRecipe::Asset*> assets;
        for (const ContentRecipe::Asset& a : recipe.Assets) assets.push_back(&a);
        for (const std::string& include : recipe.Includes) {
            for (const ContentRecipe::Asset& a : recipes.Parts.at(include).Assets) assets.push_back(&a);
        }
        for (const ContentRecipe::Asset* a : assets) {
            const ContentRecipe::Asset& asset = *a;
            // The origin is the including recipe even when the asset comes from a parts file, so a
            // clash message points to the recipe that pulled it in.
            Entry entry{work[jobOf.at(a)].Data, AssetRenderer::ArchiveType(asset.Kind), recipe.Origin};
            switch (asset.Goes) {
                case ContentRecipe::Target::Scene: {
                    // Scene entries carry a file extension, so a picture and a sound of the same
                    // name can sit side by side in one scene.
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

// Packs one scene. `entries` is null for a scene that no recipe supplies, and its archive then
// holds only scene.json.
std::vector<uint8_t> SceneArchive(const NativeSceneConfig::Config& row, const std::map<std::string, Entry>* entries) {
    std::map<std::string, std::pair<Engine::AssetType, std::vector<uint8_t>>> sorted;
    if (entries) {
        // The bytes are copied because the plan's data is shared with other scenes; the copy is
        // then moved into the writer.
        for (const auto& [name, e] : *entries) sorted[name] = {e.Type, *e.Data};
    }
    // Keeps the fields in the order they are set, where plain json would sort them. The text is
    // hashed as part of the archive, so a different order would give the package a new version.
    nlohmann::ordered_json info;
    info["sceneName"] = row.SceneName;
    info["displayName"] = row.ChinaSceneName;
    const std::string text = info.dump(2) + "\n";
    sorted["scene.json"] = {Engine::AssetType::Json, std::vector<uint8_t>(text.begin(), text.end())};
    Engine::AssetArchiveWriter writer;
    // Entries are added in name order, which keeps the archive the same for the same contents.
    for (auto& [name, item] : sorted) writer.Add(name, item.first, std::move(item.second));
    return writer.Build();
}

// Derives the version from the contents: a hash over the package name and each scene's path and
// archive hash, cut to 16 hex digits after a "v". The same contents give the same version on each
// build, and one changed byte gives another. The scenes must arrive sorted, because their order is
// part of the hash.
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

// A view without a copy, valid only while the vector lives. A temporary is fine as an argument,
// since it lasts until the call has returned.
std::string_view AsText(const std::vector<uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// One signed package of the scene table's rows that share its name, written below `out`.
PackageSummary WritePackage(const std::string& name, const std::vector<const NativeSceneConfig::Config*>& packageRows,
                            const Plan& plan, const std::string& appVersion, const fs::path& out,
                            const std::string& secretKeyHex) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> scenes;
    for (const auto* row : packageRows) {
        // Uses find because several packages are written at the same time: operator[] could insert
        // into the shared plan, while lookups alone need no lock.
        auto it = plan.SceneEntries.find(row->SceneName);
        scenes.emplace_back(NativeSceneConfig::ScenePath(*row),
                            SceneArchive(*row, it == plan.SceneEntries.end() ? nullptr : &it->second));
    }
    // Makes the version independent of the table's row order and brings equal paths next to each
    // other, so comparing neighbours finds every duplicate.
    std::sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (scenes[i].first == scenes[i - 1].first) {
            throw BuildError{"package '" + name + "' has two scenes at " + scenes[i].first};
        }
    }
    // The version has to be computed before the loop below moves the archives out of `scenes`.
    PackageSummary summary{name, PackageVersion(name, scenes), 0, {}};
    Engine::PackageWriter writer(name, summary.Version, appVersion);
    for (auto& [path, archive] : scenes) {
        summary.ScenePaths.push_back(path);
        writer.AddScene(path, {std::move(archive)});
    }
    std::string error;
    // Built here for the file count and to report a bad package before its folder is written.
    auto manifest = writer.BuildManifest(&error);
    if (!manifest) throw BuildError{"package '" + name + "': " + error};
    summary.FileCount = manifest->files.size();
    if (!writer.Write((out / ContentLayout::PackageDir(appVersion, name)).string(), secretKeyHex, &error)) {
        throw BuildError{"package '" + name + "': " + error};
    }
    return summary;
}

// The cheap checks on options come first, so a wrong key or address is reported before any
// rendering. `result` is filled along the way and keeps its warnings if a later step throws.
void Build(const ContentBuildOptions& o, ContentBuildResult& result) {
    if (o.OutDir.empty()) throw BuildError{"no output folder given"};
    const std::string appVersion = o.AppVersion.empty() ? Engine::Settings{}.AppVersion : o.AppVersion;
    if (!SafeAppVersion(appVersion)) throw BuildError{"the app version '" + appVersion + "' cannot name a folder"};
    // Deriving the public key also tests the secret one: an empty answer means that it is
    // unusable.
    result.PublicKeyHex = Engine::PackageSigner::PublicKeyOf(o.SecretKeyHex);
    if (result.PublicKeyHex.empty()) throw BuildError{"the signing key is not a hex Ed25519 secret key"};
    std::string contentBase;
    if (!o.ContentBase.empty()) {
        auto base = Server::CourseSeed::NormaliseBase(o.ContentBase);
        if (!base) throw BuildError{"the content base '" + o.ContentBase + "' is not a plain http(s) address"};
        contentBase = *base;
    }

    // Must outlive `packages`, which holds pointers to these rows until the last package is
    // written.
    const auto rows = LoadRows(o);
    std::map<std::string, std::vector<const NativeSceneConfig::Config*>> packages;
    std::set<std::string> tableScenes;
    for (const auto& row : rows) {
        if (!Engine::PackageManifest::IsValidPackageName(row.PackageName)) {
            throw BuildError{"scene '" + row.SceneName + "' has an invalid package name '" + row.PackageName + "'"};
        }
        // Scene names must be unique across the whole table, not just within a package, because
        // the plan files scene assets under the scene name alone.
        if (!tableScenes.insert(row.SceneName).second) {
            throw BuildError{"scene '" + row.SceneName + "' is in the scene table twice"};
        }
        packages[row.PackageName].push_back(&row);
    }

    // The recipes are a temporary that is gone after this statement. The plan can outlive them
    // because it holds only copied strings and shared data, no pointers to assets.
    Plan plan = RenderAll(LoadRecipes(o), tableScenes, o.Jobs, result);

    // Seed media nobody made: a labelled card, a short clip of it, or a chime.
    std::optional<Server::CourseSeed> seed;
    const fs::path seedFile = o.SourceRoot.empty() ? fs::path() : fs::path(o.SourceRoot) / "Server/Seed/courses.json";
    std::string seedText;
    if (!seedFile.empty() && ReadText(seedFile, seedText)) {
        std::string error;
        seed = Server::CourseSeed::Parse(std::move(seedText), error);
        if (!seed) throw BuildError{seedFile.string() + ": " + error};
        for (const Server::CourseSeed::Media& m : seed->MediaInTree()) {
            // A file made by a recipe takes precedence over a placeholder at the same path.
            if (!ContentRecipe::IsSafeMediaPath(m.Path) || plan.Media.count(m.Path)) continue;
            std::optional<ContentRecipe::Asset> stand = SeedPlaceholder::For(m);
            // Media for which no placeholder can be made does not fail the build; it is listed for
            // the caller instead.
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
        // Only a source folder without a readable seed earns a warning. A build from rows and
        // extra recipes alone has no place to look for one.
        result.Warnings.push_back("no course seed at " + seedFile.string() + "; Seed/ is not written");
    }

    const fs::path out(o.OutDir);
    // Packages are written side by side; each one's outcome is kept in table order.
    std::vector<std::pair<const std::string*, const std::vector<const NativeSceneConfig::Config*>*>> order;
    // Fixes an index for each package, in ascending order of name since that is how the map is
    // walked. Slot i of `summaries` and `failures` belongs to order[i], so each worker writes only
    // to its own.
    for (const auto& [name, packageRows] : packages) order.emplace_back(&name, &packageRows);
    std::vector<PackageSummary> summaries(order.size());
    std::vector<std::string> failures(order.size());
    ParallelFor(order.size(), o.Jobs, [&](size_t i) {
        // An exception must not leave a worker thread, so both kinds are turned into text here and
        // raised again after the join.
        try {
            summaries[i] = WritePackage(*order[i].first, *order[i].second, plan, appVersion, out, o.SecretKeyHex);
        } catch (const BuildError& e) {
            failures[i] = e.Text;
        } catch (const std::exception& e) {
            failures[i] = "package '" + *order[i].first + "': " + e.what();
        }
    });
    // The first failure in name order ends the build. By then the packages that succeeded are
    // already on disk, because all of them were attempted.
    for (size_t i = 0; i < order.size(); ++i) {
        if (!failures[i].empty()) throw BuildError{failures[i]};
        result.Packages.push_back(std::move(summaries[i]));
    }

    for (const auto& [bundle, assets] : plan.Bundles) {
        Engine::AssetArchiveWriter writer;
        // Copies the bytes into the archive, since the plan's data may be shared with scenes.
        for (const auto& [name, e] : assets) writer.Add(name, e.Type, *e.Data);
        WriteFile(out, ContentLayout::BundlePath(bundle), AsText(writer.Build()));
        result.Bundles.push_back(bundle);
    }
    for (const auto& [path, e] : plan.Media) {
        WriteFile(out, path, AsText(*e.Data));
        // Placeholders are written like other media but were already listed under Placeholders, so
        // each path is reported once.
        if (!e.Placeholder) result.MediaFiles.push_back(path);
    }
    // The seed is written after the packages, bundles and media, so a failure in any of those
    // leaves it unwritten. An empty content base is passed on as it is.
    if (seed) WriteFile(out, ContentLayout::SeedPath(), seed->Rewritten(contentBase));
    WriteFile(out, ContentLayout::PublicKeyPath(), result.PublicKeyHex + "\n");
}

}  // namespace

// The boundary where failures become data: Ok is set only after Build has returned normally. On
// failure the result still holds what was gathered before, such as warnings and packages already
// written.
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
