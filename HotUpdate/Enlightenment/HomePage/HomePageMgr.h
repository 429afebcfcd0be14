#pragma once

#include "HotUpdate/Enlightenment/HomePage/HomePageConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <optional>
#include <string>

// The user's home data as the backend last reported it; lives for the process.
class HomePageMgr : public Singleton<HomePageMgr> {
public:
    HomePageMgr() = default;

    // Keeps the reply's `data`. A reply without usable data keeps none, so an older answer is not reused.
    void InitUserHomePage(const std::string& text);

    const std::optional<HomePageConfig::HomePageResult>& HomePageResult() const { return _homePageResult; }

private:
    std::optional<HomePageConfig::HomePageResult> _homePageResult;
};
