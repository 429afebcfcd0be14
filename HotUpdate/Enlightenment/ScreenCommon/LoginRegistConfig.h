#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// The request records of the login screen and the set-password panel. Each is sent as one JSON object of its
// fields, in declaration order, every value a string; the screen fills the fields from its input fields as typed.
class LoginRegistConfig {
public:
    LoginRegistConfig() = delete;

    // Type "1" on the login screen, "2" in the set-password panel.
    struct GetCodePlugin {
        std::string phone;
        std::string type;
        nlohmann::ordered_json ToJson() const;
    };

    struct CodeLoginPlugin {
        std::string phone;
        std::string code;
        std::string userType = "5";
        // The device and application record as JSON text.
        std::string deviceType;
        nlohmann::ordered_json ToJson() const;
    };

    struct PasswordLoginPlugin {
        std::string phone;
        std::string password;
        std::string userType = "5";
        nlohmann::ordered_json ToJson() const;
    };

    struct ModifyPasswordPlugin {
        std::string phone;
        std::string code;
        std::string password;
        std::string userType = "5";
        nlohmann::ordered_json ToJson() const;
    };
};
