/*
 * Fills the grouped raster list from the cached file or a download, both of which end in
 * ReadCached. That hands the text to Read, which replaces the whole list, adds the combined entry
 * and turns to the built-in text when parsing fails. The result of Read decides whether the cached
 * file survives.
 */
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"

#include "Engine/Core/Log.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

// Strict on purpose of the fallback: a missing key or a wrong type throws, so Read gets either the
// complete list or none of it.
std::vector<RasterSetMgr::Raster> Parse(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    const nlohmann::json& list = json.at("RasterList");
    if (!list.is_array()) throw std::runtime_error("RasterList is not a list");
    std::vector<RasterSetMgr::Raster> rasters;
    for (const nlohmann::json& entry : list) {
        RasterSetMgr::Raster raster;
        raster.RasterType = entry.at("RasterType").get<std::string>();
        raster.RasterName = entry.at("RasterName").get<std::vector<std::string>>();
        rasters.push_back(std::move(raster));
    }
    return rasters;
}

}  // namespace

std::string RasterSetMgr::RasterUrl() {
    return HttpsConfig::ResourceUrl + "/TextData/Raster/RasterSetData.txt";
}

void RasterSetMgr::InitRasterConfig() {
    _rasterList.clear();
    const std::string url = RasterUrl();
    std::string savePath;
    if (OtherTool::IsFileExists(url, DownloadFileType::TEXTFILE, savePath)) {
        ReadCached(savePath, UtilityTool::FileUtility::ReadAllText(savePath));
        return;
    }
    // The callback may run after this manager is gone. It holds the flag weakly, because a strong
    // copy would keep the flag alive and the expiry test could never stop the use of `this`.
    std::weak_ptr<bool> alive = _alive;
    auto record = std::make_shared<HttpFromConfig>(LoadName, url, savePath, [this, alive, savePath](HttpFromConfig& r) {
        if (alive.expired()) return;
        ReadCached(savePath, r.TextContent);
    });
    BackendHttp::GetTxtDate(std::move(record));
}

void RasterSetMgr::ReadCached(const std::string& path, const std::string& text) {
    // The bytes stay cached only when they read: a broken file would otherwise stand in for the list at every start.
    if (!GetJsonData(text) && !path.empty()) BackendHttp::DeleteCacheFile(path);
}

bool RasterSetMgr::GetJsonData(const std::string& text) {
    return Read(text, false);
}

bool RasterSetMgr::Read(const std::string& text, bool builtIn) {
    try {
        _rasterList = Parse(text);
        // Joined in type order with duplicates kept: {x, y} and {y} give {x, y, y}. It is pushed
        // after the loop, so it never includes itself.
        Raster all{AllType, {}};
        for (const Raster& raster : _rasterList) {
            all.RasterName.insert(all.RasterName.end(), raster.RasterName.begin(), raster.RasterName.end());
        }
        _rasterList.push_back(std::move(all));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(ReadError + e.what());
        _rasterList.clear();
        // The nested call passes true, so a built-in text that fails as well ends here instead of
        // recursing again.
        if (!builtIn) {
            const auto builtInText =
                ResourcesManager::GetInstance().Load<std::string>(PathStatic::Resources::RASTERSETDATA());
            Read(builtInText ? *builtInText : std::string(), true);
        }
        // False even when the built-in text has filled the list: it reports on the text passed in,
        // and ReadCached deletes the cached file because of it.
        return false;
    }
}

// The reference points into the list, so it must not be kept across a reload, which replaces the
// entries.
const std::vector<std::string>& RasterSetMgr::NamesAt(int index) const {
    static const std::vector<std::string> none;
    if (index < 0 || static_cast<size_t>(index) >= _rasterList.size()) return none;
    return _rasterList[static_cast<size_t>(index)].RasterName;
}
