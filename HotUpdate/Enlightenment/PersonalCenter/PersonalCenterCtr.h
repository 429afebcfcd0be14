#pragma once

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ISetPasswordRequests.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"
#include "Scripts/Control/ScreenCtr.h"

#include <functional>
#include <string>

// The personal centre's controller: finds its view "PersonalCenter" when it starts and sends the screen's
// backend requests, the set-password panel's two among them while the personal centre is up. Panels, the
// teacher link, the way home and the stack's clearing come from ScreenCtr.
class PersonalCenterCtr : public ScreenCtr<PersonalCenterCtr, PersonalCenterView>, public ISetPasswordRequests {
public:
    static inline const std::string SendCodeName = "获取验证码";
    static inline const std::string ModifyPasswordName = "设置密码";
    static inline const std::string CancelAccountName = "注销账号";
    static inline const std::string CancelledTip = "您已注销账号成功！\n感谢您的信任与陪伴！";

    // "/send_code". A button that is unusable (its request or countdown still runs) sends nothing; the button
    // stays unusable while the request runs and gets the countdown when it succeeds.
    void PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button) override;
    // "/forget_password": on success `action` runs. The login stays as it is, even though the backend has ended
    // its sessions; the next request meets the login-expired box.
    void PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                            std::function<void()> action) override;
    // "/user_write_off" without a body; on success the toast CancelledTip and the logout. A failure leaves the
    // account logged in.
    void PostCancelAccount();

    // The 60-second wait for the next code on `button` and its label `text`.
    void CodeCountdown(Engine::Button* button, Engine::Text* text);

protected:
    std::string ScreenName() const override { return "PersonalCenter"; }
    void OnScreenStart() override;
};
