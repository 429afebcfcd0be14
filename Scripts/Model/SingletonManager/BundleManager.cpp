/*
 * Finds bundles by name, first in the table and then in the file cache on disk, and decodes
 * pictures or text out of them on request. The getters by bundle name go through IsBundleFile,
 * which loads the cache file into the table when needed, and only then index the table. The static
 * TextureOf and SpriteOf do the decoding and need no table. Decoded results are not kept here, so
 * asking twice decodes twice.
 */
#include "Scripts/Model/SingletonManager/BundleManager.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Log.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <filesystem>

namespace {
std::string AfterLastSlash(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
}  // namespace

// More than a test: on a table miss it loads the cache file and registers it, so after true the
// entry exists and _bundleDic[abName] cannot insert an empty one. A failure is not remembered; the
// next call tries the disk again.
bool BundleManager::IsBundleFile(const std::string& abName) {
    if (_bundleDic.count(abName)) return true;
    // The name becomes part of a file path below, so it must pass this check first.
    if (!OtherTool::IsCacheableName(abName)) return false;
    std::string path = PathStatic::PersistentDataPath::BUNDLE() + "/" + abName;
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path a plain false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::string error;
    auto bundle = Engine::AssetArchive::Load(path, &error);
    if (!bundle) {
        Engine::Log::Warning("bundle cache file of '" + abName + "' is unusable: " + error);
        return false;
    }
    _bundleDic.emplace(abName, std::move(bundle));
    return true;
}

void BundleManager::AddBundleFile(const std::string& abName, Bundle bundle) {
    // Null bundles are refused because the getters dereference table entries without a test; a
    // name already present keeps its first bundle.
    if (!bundle || _bundleDic.count(abName)) return;
    _bundleDic.emplace(abName, std::move(bundle));
}

void BundleManager::LogMissing(const std::string& abName) const {
    // Logged as an error, so ErrorLogManager picks it up while it is listening.
    Engine::Log::Error("加载AB包失败：" + UtilityTool::PlatformUtility::GetPlatform() + "平台；加载包名:" + abName);
}

std::optional<std::vector<std::string>> BundleManager::GetBundleAllFileNames(const std::string& abName) {
    if (!IsBundleFile(abName)) {
        LogMissing(abName);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& e : _bundleDic[abName]->Entries()) names.push_back(AfterLastSlash(e.name));
    return names;
}

// An exact name wins; otherwise the first entry in bundle order with that last part is taken. With
// "a/icon" and "b/icon", asking for "icon" gives "a/icon". The result points into the bundle, so
// the bundle must stay held while it is used.
const Engine::AssetArchive::Entry* BundleManager::FindAsset(const Bundle& bundle, const std::string& file) {
    if (auto* e = bundle->FindEntry(file)) return e;
    for (const auto& e : bundle->Entries()) {
        if (AfterLastSlash(e.name) == file) return &e;
    }
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> BundleManager::TextureOf(const Bundle& bundle, const std::string& file) {
    const auto* e = bundle ? FindAsset(bundle, file) : nullptr;
    // A missing asset and one of another type both give nullptr, without a log line.
    if (!e || e->type != Engine::AssetType::Image) return nullptr;
    auto bytes = bundle->Read(e->name);
    return Engine::DecodeImage(*bytes, AfterLastSlash(e->name));
}

std::shared_ptr<Engine::Sprite> BundleManager::SpriteOf(const Bundle& bundle, const std::string& file) {
    auto texture = TextureOf(bundle, file);
    if (!texture) return nullptr;
    auto sprite = Engine::Sprite::FromTexture(texture);
    sprite->SetName(texture->Name());
    return sprite;
}

std::shared_ptr<Engine::Texture2D> BundleManager::GetBundleTexture(const std::string& abName, const std::string& file) {
    if (!IsBundleFile(abName)) {
        LogMissing(abName);
        return nullptr;
    }
    return TextureOf(_bundleDic[abName], file);
}

std::shared_ptr<Engine::Sprite> BundleManager::GetBundleSprite(const std::string& abName, const std::string& file) {
    if (!IsBundleFile(abName)) {
        LogMissing(abName);
        return nullptr;
    }
    return SpriteOf(_bundleDic[abName], file);
}

std::optional<std::string> BundleManager::GetBundleText(const std::string& abName, const std::string& file) {
    if (!IsBundleFile(abName)) {
        LogMissing(abName);
        return std::nullopt;
    }
    const Bundle& bundle = _bundleDic[abName];
    const auto* e = FindAsset(bundle, file);
    // No log line here, so a caller gets the same nullopt as for a missing bundle, but only the
    // missing bundle is logged.
    if (!e || (e->type != Engine::AssetType::Text && e->type != Engine::AssetType::Json)) return std::nullopt;
    auto bytes = bundle->Read(e->name);
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::shared_ptr<Engine::Sprite>>> BundleManager::LoadAllSprites(const std::string& abName) {
    if (!IsBundleFile(abName)) {
        LogMissing(abName);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Engine::Sprite>> out;
    // A copy of the shared pointer, which keeps the archive alive while its entries are walked.
    Bundle bundle = _bundleDic[abName];
    for (const auto& e : bundle->Entries()) {
        if (e.type != Engine::AssetType::Image) continue;
        // The full entry name is passed, so two pictures with the same last part are each found;
        // one that gives no sprite is left out.
        if (auto sprite = GetBundleSprite(abName, e.name)) out.push_back(std::move(sprite));
    }
    return out;
}

void BundleManager::UnloadBundle() {
    // Drops only the table's references. A later IsBundleFile can load a bundle again if its cache
    // file exists; one registered from memory alone has to be added again.
    _bundleDic.clear();
}

std::string BundleManager::BundleUrl(const std::string& contentBaseWithProduct, BundleFolder folder,
                                     const std::string& platform, const std::string& abName) {
    return UtilityTool::StringUtility::Format("{0}/Bundle/{1}/{2}/{3}", contentBaseWithProduct,
                                              BundleFolderName(folder), platform, abName);
}
