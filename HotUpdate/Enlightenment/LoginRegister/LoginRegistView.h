#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"

// The login form: phone with SMS code (which also registers a new phone) or phone with password, the consent
// toggle and the privacy box. The form is in password mode while the password field is active in the hierarchy.
class LoginRegistView : public Engine::Component {
public:
    static inline const std::string StatementKey = "MyUserStatement";

    // The privacy-statement box.
    Engine::Handle<Engine::GameObject> PolicyPop;
    Engine::Handle<LoginSetPassword> SetPassword;
    Engine::Handle<Engine::InputField> InputFieldPhone;
    Engine::Handle<Engine::InputField> InputFieldCode;
    Engine::Handle<Engine::InputField> InputFieldPassword;
    Engine::Handle<Engine::Toggle> TogglePolicy;
    Engine::Handle<Engine::Button> ButCode;

    // The rows of the two modes (the password row holds InputFieldPassword) and the tab labels that show the mode.
    Engine::Handle<Engine::GameObject> CodeRow;
    Engine::Handle<Engine::GameObject> PasswordRow;
    Engine::Handle<Engine::Text> TabCodeText;
    Engine::Handle<Engine::Text> TabPasswordText;
    Engine::Handle<Engine::GameObject> TabCodeMark;
    Engine::Handle<Engine::GameObject> TabPasswordMark;

    // Shows the privacy box until the statement has been accepted once (directly, not through the panel stack).
    void InitView();
    // Phone first, then consent, then the code request.
    void ButSendCode();
    // Consent first, then phone, then the login of the current mode.
    void ButLogin();
    // true: set a password; false: forgotten password (only the title differs). Needs the consent.
    void ButSetPassword(bool flag);
    // The privacy box's agree button.
    void ButPolicyPop();
    // The privacy box's decline button: the box closes and the consent stays off.
    void ButPolicyRefuse();
    // Tabs: code login (false) or password login (true).
    void ButLoginMode(bool password);

    void CodeLoginSuccess();
    void PasswordLoginSuccess();
    // After a password change: phone and new password filled in, code emptied, password mode shown, so the user
    // can log in at once.
    void InitModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin);

    bool IsPasswordMode() const;

private:
    bool ConsentGiven() const;
    void OpenPolicyPop();
};
