#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

#include <string>

class ISetPasswordRequests;

// The set-password panel, shared by the login screen (forgotten or first password) and the personal centre.
// Its requests go through Requests, the controller of the screen it sits on (a component implementing
// ISetPasswordRequests); with none alive, nothing is sent.
class LoginSetPassword : public Engine::Component {
public:
    static inline const std::string ChangedTip = "密码修改成功\n请重新登录吧";

    Engine::Handle<Engine::InputField> InputFieldPhone;
    Engine::Handle<Engine::InputField> InputFieldCode;
    Engine::Handle<Engine::InputField> InputFieldPassword;
    Engine::Handle<Engine::Button> ButCode;
    // One of the two titles shows at a time.
    Engine::Handle<Engine::GameObject> SetPasswordTitle;
    Engine::Handle<Engine::GameObject> ForgetPasswordTitle;
    Engine::Handle<Engine::Component> Requests;

    // Shows the panel through the panel stack; true: "set a password" title, false: "forgotten password" title.
    // The phone of the login, when there is one, is filled in.
    void OpenPanel(bool flag);
    void ClosePanel();
    // Checks the phone, then asks for a code of type "2".
    void ButSendCode();
    // Checks phone, password and code in that order, then sets the password; on success the toast ChangedTip
    // shows and the panel closes.
    void ButConfirm();

    ISetPasswordRequests* RequestSender() const;
};
