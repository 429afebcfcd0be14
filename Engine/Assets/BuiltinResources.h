#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

    // A typed record (or list) from a JSON table; nullopt, with an error logged, when missing or malformed. The
    // file asking includes <nlohmann/json.hpp>: the record's from_json does the reading.
    template <class T>
    static std::optional<T> LoadJson(std::string_view path) {
        std::optional<T> record;
        ReadJson(path, [&record](const auto& json) { record = json.template get<T>(); });
        return record;
    }

private:
    static std::optional<std::string> Resolve(std::string_view path);
    // The table parsed and handed to `read`; false, with an error logged, when it is missing, not JSON, or `read`
    // throws.
    static bool ReadJson(std::string_view path, const std::function<void(const nlohmann::json&)>& read);
};

}  // namespace Engine
