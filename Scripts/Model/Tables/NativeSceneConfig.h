#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The built-in scene table: one row per scene that can be entered through the scene switcher.
struct NativeSceneConfig {
    // The category; its name is the folder of the scene path.
    enum class Type {
        Amblyopia = 0,
        Afterimage = 1,
        Disinhibition = 2,
        FineRivozo = 3,
        RiradUdevor = 4,
        Stereoscopic = 5,
        Simultaneous = 6,
        PictureBook = 7,
        Enlightenment = 8,
        Strabismus = 9,
        Myopia = 10,
    };

    struct Config {
        std::string ChinaSceneName;
        std::string SceneName;
        std::string PackageName;
        std::string SceneFilePath;
        std::string SubcontractingName;
        Type type = Type::Amblyopia;
        bool IsPlayGameMusic = false;
        bool IsHandleIn = false;
        bool IsLandscapeLeft = false;
    };

    std::vector<Config> Configs;

    static const char* TypeName(Type t);
    // "HotUpdate/<type>/[<sub-folder>/]<file>": where the scene lives in its package.
    static std::string ScenePath(const Config& row);
    // Accepts the name ("Myopia") or the number (10); false for anything else.
    static bool TryParseType(const nlohmann::json& j, Type& out);
};

void from_json(const nlohmann::json& j, NativeSceneConfig::Config& c);
void to_json(nlohmann::json& j, const NativeSceneConfig::Config& c);
void from_json(const nlohmann::json& j, NativeSceneConfig& c);
void to_json(nlohmann::json& j, const NativeSceneConfig& c);
