#pragma once

#include "Scripts/Tools/Singleton.h"

// The login of this device: the saved login restored at start-up, and the logout.
class LoginRegistMgr : public Singleton<LoginRegistMgr> {
public:
    LoginRegistMgr();

    // Logs out: no login, token and phone cleared, the panel stack emptied, then the login scene.
    void DeleteMyUserInfoGameStatic();
};
