#pragma once

#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <optional>
#include <string_view>
#include <vector>

// The fatigue test records for the process: none until a reply is handed over.
class FatigueTestMgr : public Singleton<FatigueTestMgr> {
public:
    const std::optional<std::vector<FatigueTestConfig::SaveRivozoCasePlugin>>& MyopiaFatigueTestList() const {
        return _list;
    }
    // Keeps the reply's `result`; a reply that does not parse is logged and changes nothing.
    void InitSaveRivozoCase(std::string_view json);

private:
    std::optional<std::vector<FatigueTestConfig::SaveRivozoCasePlugin>> _list;
};
