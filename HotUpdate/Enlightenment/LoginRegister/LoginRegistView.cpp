/*
 * Drives the login form: each button handler checks consent and input, then passes a filled plugin
 * to the controller, which does the sending. Without consent a handler opens the policy popup and
 * stops; accepting there ticks the box but does not resume the interrupted action, so the user
 * taps again. Code and password login share the phone field, and the visible row decides which one
 * ButLogin runs.
 */
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistView.h"

#include "Engine/Core/Math/Color.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/VersionOSManager.h"
#include "Scripts/Tools/OtherTool.h"

namespace {

const Engine::Color kTabOn{0.16f, 0.45f, 0.85f, 1.0f};
const Engine::Color kTabOff{0.55f, 0.6f, 0.68f, 1.0f};

// A missing field reads as empty text, so the callers' empty checks cover it as well.
std::string TextOf(const Engine::Handle<Engine::InputField>& field) {
    Engine::InputField* f = field.Get();
    return f ? f->Text() : std::string();
}

LoginRegistCtr* Controller() {
    return LoginRegistCtr::Instance.Get();
}

}  // namespace

void LoginRegistView::InitView() {
    // An absent key counts as 0, so the popup shows until acceptance stores 1. The consent box is
    // not ticked from that stored value.
    if (Engine::GameObject* pop = PolicyPop.Get()) pop->SetActive(Engine::Prefs::GetInt(StatementKey, 0) != 1);
}

bool LoginRegistView::ConsentGiven() const {
    Engine::Toggle* toggle = TogglePolicy.Get();
    return toggle && toggle->IsOn();
}

void LoginRegistView::OpenPolicyPop() {
    ScreenCtrBase::OpenObject(PolicyPop.Get());
}

// No mode flag is kept: the mode is read from the password field's visibility, which ButLoginMode
// is expected to switch through PasswordRow. A missing or hidden field means code login.
bool LoginRegistView::IsPasswordMode() const {
    Engine::InputField* password = InputFieldPassword.Get();
    return password && password->GetGameObject()->ActiveInHierarchy();
}

void LoginRegistView::ButSendCode() {
    const std::string phone = TextOf(InputFieldPhone);
    // The phone is checked before consent here, while ButLogin does the reverse: with both
    // missing, this shows the tip and ButLogin opens the popup.
    if (phone.empty()) {
        OtherTool::TipWarning("检测手机号为空！");
        return;
    }
    if (!ConsentGiven()) {
        OpenPolicyPop();
        return;
    }
    if (LoginRegistCtr* ctr = Controller())
        ctr->PostSendCode(LoginRegistConfig::GetCodePlugin{phone, "1"}, ButCode.Get());
}

void LoginRegistView::ButLogin() {
    if (!ConsentGiven()) {
        OpenPolicyPop();
        return;
    }
    if (TextOf(InputFieldPhone).empty()) {
        OtherTool::TipWarning("检测手机号为空！");
        return;
    }
    if (IsPasswordMode()) {
        PasswordLoginSuccess();
    } else {
        CodeLoginSuccess();
    }
}

// Runs before any reply exists: it checks the code and sends the request. The phone was already
// checked by ButLogin.
void LoginRegistView::CodeLoginSuccess() {
    LoginRegistConfig::CodeLoginPlugin plugin;
    plugin.phone = TextOf(InputFieldPhone);
    plugin.code = TextOf(InputFieldCode);
    if (plugin.code.empty()) {
        OtherTool::TipWarning("检测验证码为空！");
        return;
    }
    plugin.deviceType = VersionOSManager::GetInstance().GetVersionOSInfo();
    if (LoginRegistCtr* ctr = Controller()) ctr->PostCodeLogin(plugin);
}

void LoginRegistView::PasswordLoginSuccess() {
    LoginRegistConfig::PasswordLoginPlugin plugin;
    plugin.phone = TextOf(InputFieldPhone);
    plugin.password = TextOf(InputFieldPassword);
    if (plugin.password.empty()) {
        OtherTool::TipWarning("检测密码为空！");
        return;
    }
    if (LoginRegistCtr* ctr = Controller()) ctr->PostPasswordLogin(plugin);
}

void LoginRegistView::ButSetPassword(bool flag) {
    if (!ConsentGiven()) {
        OpenPolicyPop();
        return;
    }
    if (LoginSetPassword* panel = SetPassword.Get()) panel->OpenPanel(flag);
}

void LoginRegistView::ButPolicyPop() {
    // Stored so that InitView keeps the popup closed next time; ConsentGiven looks only at the
    // toggle, which is why that is set too.
    Engine::Prefs::SetInt(StatementKey, 1);
    GameStatic::IsMyUserStatement = true;
    if (Engine::Toggle* toggle = TogglePolicy.Get()) toggle->SetIsOn(true);
    ScreenCtrBase::CloseObject(PolicyPop.Get());
}

// Stores nothing, so the popup returns at the next InitView and whenever an action needs consent.
void LoginRegistView::ButPolicyRefuse() {
    ScreenCtrBase::CloseObject(PolicyPop.Get());
}

// Rows, tab colours and marks must change together: `true` hides the code row, shows the password
// row and gives the password tab kTabOn.
void LoginRegistView::ButLoginMode(bool password) {
    if (Engine::GameObject* row = CodeRow.Get()) row->SetActive(!password);
    if (Engine::GameObject* row = PasswordRow.Get()) row->SetActive(password);
    if (Engine::Text* tab = TabCodeText.Get()) tab->SetColor(password ? kTabOff : kTabOn);
    if (Engine::Text* tab = TabPasswordText.Get()) tab->SetColor(password ? kTabOn : kTabOff);
    if (Engine::GameObject* mark = TabCodeMark.Get()) mark->SetActive(!password);
    if (Engine::GameObject* mark = TabPasswordMark.Get()) mark->SetActive(password);
}

void LoginRegistView::InitModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin) {
    if (Engine::InputField* phone = InputFieldPhone.Get()) phone->SetText(plugin.phone);
    if (Engine::InputField* password = InputFieldPassword.Get()) password->SetText(plugin.password);
    if (Engine::InputField* code = InputFieldCode.Get()) code->SetText("");
    // Ends in password mode so that the next ButLogin sends the refilled password; no login is
    // sent from here.
    ButLoginMode(true);
}
