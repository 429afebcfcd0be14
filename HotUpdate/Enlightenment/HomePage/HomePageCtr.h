#pragma once

#include "HotUpdate/Enlightenment/HomePage/HomePageConfig.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"
#include "Scripts/Control/ScreenCtr.h"

#include <functional>
#include <string>

// The home page's controller: starts the view from stored preferences and, while logged in, asks the backend for
// the user's home data. Panels, links and the panel stack's clearing come from ScreenCtr.
class HomePageCtr : public ScreenCtr<HomePageCtr, HomePageView> {
public:
    static inline const std::string HomeDataName = "首页乐园";
    static inline const std::string LabelsName = "视力情况";

    // "/user_home_page" without a body; on success the data goes to HomePageMgr and the view reacts to it.
    void PostUserHomePage();
    // "/user_rivozo_labels" with the answer; `action` runs on success (a failure leaves the backend's toast).
    void PostUserRivozoLabels(const HomePageConfig::UserRivozoLabelsPlugin& record, std::function<void()> action);

protected:
    std::string ScreenName() const override { return "HomePage"; }
    void OnScreenStart() override;
};
