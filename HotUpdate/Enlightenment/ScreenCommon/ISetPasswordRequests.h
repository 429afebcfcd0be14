#pragma once

#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"

#include <functional>

namespace Engine {
class Button;
}

// What the set-password panel needs from the screen it sits on: the screen controller that sends its two
// requests (the login screen's, or the personal centre's while logged in). The panel holds exactly one, so one
// request goes out per tap.
class ISetPasswordRequests {
public:
    virtual ~ISetPasswordRequests() = default;

    // Asks for an SMS code; on success the 60-second countdown runs on `button`.
    virtual void PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button) = 0;
    // Sets the password; on success `action` runs (when given), then the screen's own follow-up.
    virtual void PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                                    std::function<void()> action) = 0;
};
