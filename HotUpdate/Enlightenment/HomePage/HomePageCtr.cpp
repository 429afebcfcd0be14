#include "HotUpdate/Enlightenment/HomePage/HomePageCtr.h"

#include "HotUpdate/Enlightenment/HomePage/HomePageMgr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/BackendHttp.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

void HomePageCtr::OnScreenStart() {
    if (HomePageView* view = View()) view->InitHomeView();
    // Restores a saved login when nothing has made the login manager yet (a scene entered straight away).
    Singleton<LoginRegistMgr>::GetInstance();
    if (GameStatic::IsLogin) PostUserHomePage();
}

void HomePageCtr::PostUserHomePage() {
    const Engine::Handle<HomePageCtr> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        HomeDataName, HttpsConfig::UserHomePage, HttpFromConfig::JsonStream{},
        [self](HttpFromConfig& reply) {
            HomePageMgr::GetInstance().InitUserHomePage(reply.TextContent);
            // The page may have closed while the request ran; the data is kept for the next visit all the same.
            if (HomePageCtr* ctr = self.Get(); ctr && ctr->View()) ctr->View()->InitHomeData();
        },
        nullptr);
    BackendHttp::PostJson(std::move(config));
}

void HomePageCtr::PostUserRivozoLabels(const HomePageConfig::UserRivozoLabelsPlugin& record,
                                       std::function<void()> action) {
    auto config = std::make_shared<HttpFromConfig>(
        LabelsName, HttpsConfig::UserRivozoLabels, HttpFromConfig::JsonStream::Of(record.ToJson()),
        [action = std::move(action)](HttpFromConfig&) {
            if (action) action();
        },
        nullptr);
    BackendHttp::PostJson(std::move(config));
}
