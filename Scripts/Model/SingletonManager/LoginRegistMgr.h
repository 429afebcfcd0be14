#pragma once

#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/Singleton.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class ProtectedStorage;
}

// The login of this process: its construction restores the saved login into GameStatic, a login reply is kept
// and leads to the home page, and DeleteMyUserInfoGameStatic is the one logout. The saved login lives only in
// protected storage; the token is never written to the log.
class LoginRegistMgr : public Singleton<LoginRegistMgr> {
public:
    // The saved login's entry name (protected storage) and its old clear-text preference key.
    static inline const std::string SavedLoginKey = "MyUserAutomaticLogin";
    // Shown when a login reply carries no token and no message of its own.
    static inline const std::string LoginFailedTip = "登录失败，请稍后重试";

    // What the backend returns under `data` for both logins.
    struct LoginRegistResult {
        std::string token;
        std::string uid;
        std::string phone;
        std::string name;
        std::string gender;
        std::string age;
        std::string headImg;
        std::string nickName;
    };

    // A login reply. Read leniently: a missing or non-text field is empty, a number keeps its decimal text.
    struct LoginRegistData {
        LoginRegistResult data;
        // nullopt when the text is not a JSON object or has no `data` object.
        static std::optional<LoginRegistData> Read(std::string_view replyText);
    };

    // The saved login: a JSON object with the keys Token and Phone.
    struct MyUserInfoGameStatic {
        std::string Token;
        std::string Phone;
        std::string ToJson() const;
        // nullopt unless the text is a JSON object whose Token is a non-empty string (Phone, when present, a string).
        static std::optional<MyUserInfoGameStatic> Read(std::string_view text);
    };

    // Restores the saved login, sending nothing: a token the backend no longer takes shows up at the first
    // request as the login-expired box. A clear-text entry is moved into protected storage; an entry that cannot
    // be read is deleted and counts as no login.
    LoginRegistMgr();

    // Keeps the login of a successful login reply (token and phone into GameStatic, the saved login written) and
    // enters "HomePage". A reply without `data` or with an empty token logs nobody in: the reply's `msg` (or
    // LoginFailedTip) is toasted and false returned.
    bool InitLoginRegist(const std::string& replyText);

    // The logout: login state cleared, the saved login deleted (protected and clear-text entry), the panel stack
    // emptied, then "LoginRegister".
    void DeleteMyUserInfoGameStatic();

    bool IsMyUserInfoGameStatic() const { return GameStatic::IsLogin; }

    // The protected storage the saved login is kept in (not owned; nullptr returns to the default). The app sets
    // the one it opened with the settings' key; without one, a store in the device's data folder with its own
    // key file is opened on first use. The engine's static reset returns to the default.
    static void SetProtectedStorage(Engine::ProtectedStorage* storage);

private:
    static Engine::ProtectedStorage* Storage();
    static void DeleteSavedLogin();
};
