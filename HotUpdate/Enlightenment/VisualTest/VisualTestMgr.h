#pragma once

#include "HotUpdate/Enlightenment/VisualTest/VisualTestConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <optional>
#include <string_view>
#include <vector>

// The acuity history for the process: absent until a reply fills it.
class VisualTestMgr : public Singleton<VisualTestMgr> {
public:
    const std::optional<std::vector<VisualTestConfig::SaveVisualCasePlugin>>& VisualTestDataList() const {
        return _visualTestDataList;
    }
    // Keeps the reply's `result`; a reply that does not parse is logged and changes nothing.
    void InitVisualTestRecord(std::string_view json);

private:
    std::optional<std::vector<VisualTestConfig::SaveVisualCasePlugin>> _visualTestDataList;
};
