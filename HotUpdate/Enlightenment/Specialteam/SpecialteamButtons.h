#pragma once

#include "Engine/Core/Component.h"

#include <string>

// The special-team page's link buttons. A web page goes through GameStatic to the "WebPage" scene with its
// orientation rule: the dashboard and brand pages turn the screen landscape, the community and AI pages keep it.
class SpecialteamButtons : public Engine::Component {
public:
    static inline const std::string BindPhoneTip = "请先绑定手机号！";
    static inline const std::string TessivalStore = "market://details?id=com.halvern.kvd_tsv_orb";
    static inline const std::string VisualFunctionStore = "market://details?id=com.halvern.pellucid";

    void ButtonBackHome();
    void BtuHyperopiaQuantification();
    void BtnDataDashboardUrl(const std::string& url);
    // The page gets the phone number appended directly to `url`; without one only the tip shows.
    void BtnCommunity(const std::string& url);
    void BtnAiWebUrl(const std::string& url);
    void BtnPinPaiWebUrl(const std::string& url);
    void ButTessival();
    void ButVisualFunction();

private:
    static void Enter(const std::string& scene);
    static void OpenWebPage(const std::string& url, bool isPortrait);
};
