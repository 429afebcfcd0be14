/*
 * Copies the music names and skin rows out of a resource table when the object is constructed,
 * then answers from those copies. If the table cannot be loaded the lists stay empty, and each
 * skin index counts as outside.
 */
#include "Scripts/Model/SingletonManager/LocalDataManager.h"

#include "Engine/Core/Log.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"

#include <nlohmann/json.hpp>

LocalDataManager::LocalDataManager() {
    InitStateData();
}

void LocalDataManager::InitStateData() {
    auto config = ResourcesManager::GetInstance().Load<LocalDataConfig>(PathStatic::Resources::LOCALDATACONFIG());
    if (!config) return;
    _bgmList = config->BGMConfigs;
    _universalSkins = config->UniversalSkins;
    // Names are added in row order, so an index picked from SkinListNames fits SkinConfigFileName.
    for (const auto& skin : _universalSkins) _skinList.push_back(skin.Name);
}

std::string LocalDataManager::SkinConfigFileName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _universalSkins.size()) {
        Engine::Log::Error("skin index " + std::to_string(index) + " is outside the skin list");
        return {};
    }
    return _universalSkins[static_cast<size_t>(index)].FileName;
}
