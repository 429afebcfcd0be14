/*
 * Runs the set-password panel: a tap reads the input fields, stops with a toast at the first empty
 * one it checks, and otherwise hands the values to the screen's ISetPasswordRequests. Fields and
 * sender are looked up through handles at each tap, so one that has gone counts as empty or
 * absent.
 */
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"

#include "Engine/Core/Log.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ISetPasswordRequests.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/OtherTool.h"

namespace {

// A field that is gone reads as empty, so the callers' empty checks catch it too.
std::string TextOf(const Engine::Handle<Engine::InputField>& field) {
    Engine::InputField* f = field.Get();
    return f ? f->Text() : std::string();
}

void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

// Null covers both a controller that is gone and a component that does not implement
// ISetPasswordRequests.
ISetPasswordRequests* LoginSetPassword::RequestSender() const {
    return dynamic_cast<ISetPasswordRequests*>(Requests.Get());
}

void LoginSetPassword::OpenPanel(bool flag) {
    ScreenCtrBase::OpenObject(GetGameObject());
    Show(SetPasswordTitle, flag);
    Show(ForgetPasswordTitle, !flag);
    // With no phone known, the field keeps what it held before.
    if (!GameStatic::User_phone.empty()) {
        if (Engine::InputField* phone = InputFieldPhone.Get()) phone->SetText(GameStatic::User_phone);
    }
}

void LoginSetPassword::ClosePanel() {
    ScreenCtrBase::CloseObject(GetGameObject());
}

void LoginSetPassword::ButSendCode() {
    const std::string phone = TextOf(InputFieldPhone);
    if (phone.empty()) {
        OtherTool::TipWarning("检测手机号为空！");
        return;
    }
    ISetPasswordRequests* sender = RequestSender();
    if (!sender) {
        Engine::Log::Warning("the set-password panel has no screen to send its code request");
        return;
    }
    sender->PostSendCode(LoginRegistConfig::GetCodePlugin{phone, "2"}, ButCode.Get());
}

void LoginSetPassword::ButConfirm() {
    LoginRegistConfig::ModifyPasswordPlugin plugin;
    plugin.phone = TextOf(InputFieldPhone);
    plugin.code = TextOf(InputFieldCode);
    plugin.password = TextOf(InputFieldPassword);
    if (plugin.phone.empty()) {
        OtherTool::TipWarning("检测手机号为空！");
        return;
    }
    if (plugin.password.empty()) {
        OtherTool::TipWarning("检测密码为空！");
        return;
    }
    if (plugin.code.empty()) {
        OtherTool::TipWarning("检测验证码为空！");
        return;
    }
    ISetPasswordRequests* sender = RequestSender();
    if (!sender) {
        Engine::Log::Warning("the set-password panel has no screen to send its request");
        return;
    }
    // The answer may come after the panel is destroyed, hence a handle and not a bare this: the
    // toast still shows and only the close is skipped.
    sender->PostModifyPassword(plugin, [self = Engine::Handle<LoginSetPassword>(this)] {
        OtherTool::TipWarning(ChangedTip);
        if (LoginSetPassword* panel = self.Get()) panel->ClosePanel();
    });
}
