/*
 * Posts the personal centre's backend requests as JSON and has the view fill itself once the
 * screen starts. View handlers and the set-password panel call in; what follows a success runs in
 * the request's callback. The callbacks made here do not capture the controller, so they do not
 * depend on it still being there.
 */
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterCtr.h"

#include "Engine/Core/Handle.h"
#include "HotUpdate/Enlightenment/ScreenCommon/CodeRequest.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UIUtility.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

void PersonalCenterCtr::OnScreenStart() {
    if (PersonalCenterView* view = View()) view->InitData();
}

void PersonalCenterCtr::PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button) {
    // The controller goes along as the third argument, next to the button that the request takes
    // over.
    SendCodeRequest(plugin, button, this);
}

void PersonalCenterCtr::PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                                           std::function<void()> action) {
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
        ModifyPasswordName, HttpsConfig::ModifyPassword, HttpFromConfig::JsonStream::Of(plugin.ToJson()),
        [action = std::move(action)](HttpFromConfig&) {
            // An empty `action` is allowed; calling an empty std::function would throw.
            if (action) action();
        },
        nullptr));
}

void PersonalCenterCtr::PostCancelAccount() {
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
        CancelAccountName, HttpsConfig::UserWriteOff, HttpFromConfig::JsonStream{},
        [](HttpFromConfig&) {
            // The account is gone on the backend, so the login ends even if the screen closed meanwhile.
            OtherTool::TipWarning(CancelledTip);
            LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
        },
        nullptr));
}

void PersonalCenterCtr::CodeCountdown(Engine::Button* button, Engine::Text* text) {
    // The wait runs as a coroutine of this controller.
    StartCoroutine(UtilityTool::UIUtility::CodeCountdown(button, text));
}
