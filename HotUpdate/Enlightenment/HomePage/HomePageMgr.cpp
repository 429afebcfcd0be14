/*
 * Stores the latest home reply, replacing the earlier result even when the new one is unusable.
 */
#include "HotUpdate/Enlightenment/HomePage/HomePageMgr.h"

#include "Engine/Core/Log.h"

void HomePageMgr::InitUserHomePage(const std::string& text) {
    _homePageResult = HomePageConfig::HomePageData::FromJson(text).data;
    if (!_homePageResult) Engine::Log::Warning("首页乐园: the reply carries no home data");
}
