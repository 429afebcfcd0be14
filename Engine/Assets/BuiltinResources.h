#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace Engine {

// The tables and texts that ship with the app (Resources/Tables, Resources/TextData), read by a path without
// extension ("Tables/NativeSceneConfig" finds Tables/NativeSceneConfig.json, .txt or the bare name).
class BuiltinResources {
public:
    // The folder that holds Tables/ and TextData/. Defaults to $LUMORA_RESOURCES, else the build's own copy.
    static void SetRoot(std::string root);
    static const std::string& Root();

    static std::optional<std::string> ReadText(std::string_view path);
    static bool Exists(std::string_view path);

    // A typed record (or list) from a JSON table; nullopt, with an error logged, when missing or malformed.
    template <class T>
    static std::optional<T> LoadJson(std::string_view path) {
        auto text = ReadText(path);
        if (!text) {
            Log::Error("built-in table '" + std::string(path) + "' is missing");
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const std::exception& e) {
            Log::Error("built-in table '" + std::string(path) + "' is malformed: " + e.what());
            return std::nullopt;
        }
    }

private:
    static std::optional<std::string> Resolve(std::string_view path);
};

}  // namespace Engine
