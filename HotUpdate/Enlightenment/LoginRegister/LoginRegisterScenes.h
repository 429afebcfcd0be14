#pragma once

#include <array>

// The scene of the login and registration screen.
struct LoginRegisterScenes {
    static constexpr const char* kLoginRegister = "LoginRegister";
    static constexpr std::array<const char*, 1> kAll{kLoginRegister};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterLoginRegisterScenes();
