/*
 * Turns raster text into rows and hands out copies of them by display name or at random, with a
 * hard-coded record when nothing fits. Playlists and light-ball sets come from the type table
 * instead and are copied on the first lookup that needs them. After ClearRaster those two lists
 * refill themselves on the next lookup, while the rows stay empty until InitOldAllRaster runs
 * again.
 */
#include "Scripts/Model/SingletonManager/RasterAllManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

void RasterAllManager::InitOldAllRaster(const std::string& text) {
    Engine::Log::Info("初始化光栅配置");
    _rasterReceiveDatas.clear();
    const std::string_view all(text);
    size_t start = 0;
    int lineNumber = 0;
    // `start` may equal the size, so a last line without a newline still gets its turn; size + 1
    // then ends the loop. For "a\nb" (size 3) it goes 0, 2, 4.
    while (start <= all.size()) {
        const size_t end = all.find('\n', start);
        std::string_view line = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        start = end == std::string_view::npos ? all.size() + 1 : end + 1;
        // Text with \r\n endings leaves the \r on the line; it would reach the parser, and a blank
        // line would no longer pass as blank below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::string why;
        if (auto row = RasterReceiveData::Parse(line, &why)) {
            _rasterReceiveDatas.push_back(std::move(*row));
        } else {
            Engine::Log::Warning("光栅配置第" + std::to_string(lineNumber) + "行无法读取，已跳过:" + why);
        }
    }
}

RasterReceiveData RasterAllManager::FindCNNameRaster(const std::string& cnName) const {
    for (const auto& row : _rasterReceiveDatas) {
        if (row.RasterCNName == cnName) return row;
    }
    return AcquiesceRaster();
}

RasterReceiveData RasterAllManager::RandomRaster() const {
    if (_rasterReceiveDatas.empty()) return AcquiesceRaster();
    // The upper bound is excluded, so 5 rows give an index from 0 to 4. An empty list has no valid
    // index and must be handled before this draw.
    const int index = Engine::Random::RangeExclusive(0, static_cast<int>(_rasterReceiveDatas.size()));
    return _rasterReceiveDatas[static_cast<size_t>(index)];
}

RasterReceiveData RasterAllManager::AcquiesceRaster() {
    RasterReceiveData row;
    row.RasterCNName = "超细光球白底红蓝球光栅向左运动慢";
    row.RasterName = "minuteness_outerglowball_whiteandredandblue";
    row.RasterTypeID = static_cast<int>(RasterTypeConfig::SportsType::Left);
    row.RasterSpeed = 100.0f;
    return row;
}

std::shared_ptr<RasterTypeConfig> RasterAllManager::TypeConfig() {
    return ResourcesManager::GetInstance().Load<RasterTypeConfig>(PathStatic::Resources::RASTERTYPECONFIG());
}

std::vector<RasterTypeConfig::OldRaster> RasterAllManager::NameFindOldRasterOrder(const std::string& name) {
    // Empty also means not yet loaded: after a failed load, or with a table without playlists,
    // each call asks again and the resource cache answers.
    if (_oldRasterOrderConfigs.empty()) {
        if (auto config = TypeConfig()) _oldRasterOrderConfigs = config->OldRasterOrderConfigs;
    }
    for (const auto& order : _oldRasterOrderConfigs) {
        if (order.Name == name) return order.OldRasterConfigs;
    }
    return {};
}

std::optional<RasterTypeConfig::OutergBallRaster> RasterAllManager::NameFindOutergBallRaster(const std::string& name) {
    if (_outergBallConfigs.empty()) {
        if (auto config = TypeConfig()) _outergBallConfigs = config->OutergBallConfigs;
    }
    for (const auto& ball : _outergBallConfigs) {
        if (ball.Name == name) return ball;
    }
    return std::nullopt;
}

std::optional<std::string> RasterAllManager::IsRasterJson() const {
    // The key is the name held in GameStatic at the time of the call, so a change of raster there
    // changes the answer.
    auto it = _rasterJsonDict.find(GameStatic::RasterCNName);
    if (it == _rasterJsonDict.end()) return std::nullopt;
    return it->second;
}

void RasterAllManager::AddRasterJson(const std::string& json) {
    // Stored under the current GameStatic name, which must therefore be set first; an earlier text
    // under that name is overwritten.
    _rasterJsonDict[GameStatic::RasterCNName] = json;
}

std::string RasterAllManager::RandomRasterCNName() {
    static constexpr std::array<const char*, 5> kNames{
        "螺旋黑白光栅顺时运动慢", "蚊香红黑光栅逆时运动慢",   "蚊香红绿光栅逆时运动慢",
        "波纹红蓝光栅顺时运动慢", "波纹红白蓝光栅顺时运动慢",
    };
    return kNames[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(kNames.size())))];
}

void RasterAllManager::ClearRaster() {
    _rasterJsonDict.clear();
    _rasterReceiveDatas.clear();
    _oldRasterOrderConfigs.clear();
    _outergBallConfigs.clear();
}
