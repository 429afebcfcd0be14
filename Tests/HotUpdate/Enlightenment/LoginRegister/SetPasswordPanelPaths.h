#pragma once

#include <string>

namespace Lumora::Testing {

// Object paths of the set-password panel, which the login screen and the personal centre each build below
// their own root.
struct SetPasswordPanelPaths {
    explicit SetPasswordPanelPaths(const std::string& screenRoot)
        : Root(screenRoot + "/SetPassword"),
          Phone(Root + "/Body/InputFieldPhone"),
          Code(Root + "/Body/InputFieldCode"),
          ButCode(Root + "/Body/ButCode"),
          Password(Root + "/Body/InputFieldPassword"),
          Confirm(Root + "/Body/ButConfirm") {}

    std::string Root;
    std::string Phone;
    std::string Code;
    std::string ButCode;
    std::string Password;
    std::string Confirm;
};

}  // namespace Lumora::Testing
