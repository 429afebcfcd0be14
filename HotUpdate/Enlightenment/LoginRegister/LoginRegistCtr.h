#pragma once

#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ISetPasswordRequests.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"
#include "Scripts/Control/ScreenCtr.h"

#include <functional>
#include <string>

// The login screen's controller: finds its view "LoginRegister" when it starts and sends the screen's four
// backend requests. It also sends the set-password panel's requests while the login screen is up.
class LoginRegistCtr : public ScreenCtr<LoginRegistCtr, LoginRegistView>, public ISetPasswordRequests {
public:
    // "/send_code". A button that is unusable (its request or countdown still runs) sends nothing; the button
    // stays unusable while the request runs and gets the countdown when it succeeds.
    void PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button) override;
    // "/code_register_login" and "/login": a reply with a login is kept and leads to the home page.
    void PostCodeLogin(const LoginRegistConfig::CodeLoginPlugin& plugin);
    void PostPasswordLogin(const LoginRegistConfig::PasswordLoginPlugin& plugin);
    // "/forget_password": on success `action`, then the login fields are refilled with the new password.
    void PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                            std::function<void()> action) override;

    // The 60-second wait for the next code on `button` and its label `text`.
    void CodeCountdown(Engine::Button* button, Engine::Text* text);

protected:
    std::string ScreenName() const override { return "LoginRegister"; }
    void OnScreenStart() override;
};
