#pragma once

#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <string_view>
#include <vector>

// The dial self-test's history for the process.
class AstigmatiTestManager : public Singleton<AstigmatiTestManager> {
public:
    const std::vector<AstigmatiTestConfig::AstiTestUserResult>& UserResults() const { return _userResults; }
    // Keeps the reply's `result`; a reply that does not parse is logged and leaves the list as it was.
    void InitAstiData(std::string_view json);

private:
    std::vector<AstigmatiTestConfig::AstiTestUserResult> _userResults;
};
