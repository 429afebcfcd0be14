/*
 * Turns each request record into the JSON object that is sent. ordered_json keeps its keys in the
 * order they are first assigned, so the order of the lines below is the order of the output. An
 * empty field is still written, as an empty string.
 */
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json LoginRegistConfig::GetCodePlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["phone"] = phone;
    json["type"] = type;
    return json;
}

nlohmann::ordered_json LoginRegistConfig::CodeLoginPlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["phone"] = phone;
    json["code"] = code;
    json["userType"] = userType;
    json["deviceType"] = deviceType;
    return json;
}

nlohmann::ordered_json LoginRegistConfig::PasswordLoginPlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["phone"] = phone;
    json["password"] = password;
    json["userType"] = userType;
    return json;
}

nlohmann::ordered_json LoginRegistConfig::ModifyPasswordPlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["phone"] = phone;
    json["code"] = code;
    json["password"] = password;
    json["userType"] = userType;
    return json;
}
