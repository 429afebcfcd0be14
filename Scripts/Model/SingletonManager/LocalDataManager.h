#pragma once

#include "Scripts/Model/Tables/LocalDataConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <string>
#include <vector>

// The built-in skin and music list, read once. A skin's index in SkinListNames is its row in the table.
class LocalDataManager : public Singleton<LocalDataManager> {
public:
    LocalDataManager();
    void InitStateData();

    const std::vector<std::string>& BgmListNames() const { return _bgmList; }
    const std::vector<std::string>& SkinListNames() const { return _skinList; }
    // The bundle name of the skin at `index`; empty text (with an error logged) outside the list.
    std::string SkinConfigFileName(int index) const;

private:
    std::vector<std::string> _bgmList;
    std::vector<std::string> _skinList;
    std::vector<LocalDataConfig::SkinConfig> _universalSkins;
};
