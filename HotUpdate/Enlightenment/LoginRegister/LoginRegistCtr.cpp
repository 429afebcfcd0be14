/*
 * Sends the login screen's requests and routes their replies. Both login calls post their plugin
 * as JSON and share one reply handler, which passes the text to LoginRegistMgr, so the view takes
 * no part in a finished login. A password change instead comes back to the view through a
 * callback, and code sending is left to the shared SendCodeRequest.
 */
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"

#include "Engine/Core/Handle.h"
#include "HotUpdate/Enlightenment/ScreenCommon/CodeRequest.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/UIUtility.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace {

// Passes the reply text on unparsed; telling a login from a refusal is left to InitLoginRegist.
void ToLoginMgr(HttpFromConfig& reply) {
    LoginRegistMgr::GetInstance().InitLoginRegist(reply.TextContent);
}

}  // namespace

void LoginRegistCtr::OnScreenStart() {
    if (LoginRegistView* view = View()) view->InitView();
}

void LoginRegistCtr::PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button) {
    SendCodeRequest(plugin, button, this);
}

void LoginRegistCtr::PostCodeLogin(const LoginRegistConfig::CodeLoginPlugin& plugin) {
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>("验证码注册登录", HttpsConfig::CodeLogin,
                                                           HttpFromConfig::JsonStream::Of(plugin.ToJson()), ToLoginMgr,
                                                           nullptr));
}

void LoginRegistCtr::PostPasswordLogin(const LoginRegistConfig::PasswordLoginPlugin& plugin) {
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>("账号密码登录", HttpsConfig::PasswordLogin,
                                                           HttpFromConfig::JsonStream::Of(plugin.ToJson()), ToLoginMgr,
                                                           nullptr));
}

void LoginRegistCtr::PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                                        std::function<void()> action) {
    // The reply can arrive after this screen is gone, so the callback holds a handle and looks the
    // controller up again instead of capturing `this`.
    const Engine::Handle<LoginRegistCtr> self(this);
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
        "设置密码", HttpsConfig::ModifyPassword, HttpFromConfig::JsonStream::Of(plugin.ToJson()),
        [self, plugin, action = std::move(action)](HttpFromConfig&) {
            // Runs before the controller lookup, so the caller's action happens even when the
            // login screen no longer exists.
            if (action) action();
            if (LoginRegistCtr* ctr = self.Get()) {
                if (LoginRegistView* view = ctr->View()) view->InitModifyPassword(plugin);
            }
        },
        nullptr));
}

void LoginRegistCtr::CodeCountdown(Engine::Button* button, Engine::Text* text) {
    StartCoroutine(UtilityTool::UIUtility::CodeCountdown(button, text));
}
