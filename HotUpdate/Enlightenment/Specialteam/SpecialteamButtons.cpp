/*
 * Turns presses on the page's links into a scene change or a store page. Web links share
 * OpenWebPage, which leaves the address and orientation in GameStatic for the target scene, and
 * each scene change goes through Enter.
 */
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamButtons.h"

#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/OtherTool.h"

void SpecialteamButtons::Enter(const std::string& scene) {
    // Without a live package request the press does nothing.
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(scene);
}

void SpecialteamButtons::OpenWebPage(const std::string& url, bool isPortrait) {
    // Both values are stored before the scene is requested, so they are in place when it opens.
    GameStatic::WebPageUrl = url;
    GameStatic::IsPortrait = isPortrait;
    Enter("WebPage");
}

void SpecialteamButtons::ButtonBackHome() {
    Enter("HomePage");
}

void SpecialteamButtons::BtuHyperopiaQuantification() {
    Enter("QuantitativeHyperopia");
}

void SpecialteamButtons::BtnDataDashboardUrl(const std::string& url) {
    OpenWebPage(url, false);
}

void SpecialteamButtons::BtnCommunity(const std::string& url) {
    if (GameStatic::User_phone.empty()) {
        OtherTool::TipWarning(BindPhoneTip);
        return;
    }
    // An address ending in "?phone=" becomes a complete query once the number is added.
    OpenWebPage(url + GameStatic::User_phone, true);
}

void SpecialteamButtons::BtnAiWebUrl(const std::string& url) {
    OpenWebPage(url, true);
}

void SpecialteamButtons::BtnPinPaiWebUrl(const std::string& url) {
    OpenWebPage(url, false);
}

void SpecialteamButtons::ButTessival() {
    ScreenCtrBase::OpenURL(TessivalStore);
}

void SpecialteamButtons::ButVisualFunction() {
    ScreenCtrBase::OpenURL(VisualFunctionStore);
}
