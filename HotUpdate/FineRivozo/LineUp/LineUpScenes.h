#pragma once

#include <array>
#include <string_view>

// The scene names of the line-up game, each a mode of the same game in the "LineUp" package.
struct LineUpScenes {
    static constexpr const char* kPlain = "LineUp";
    static constexpr const char* kRedBlue = "ExpertBuilder";
    static constexpr const char* kRedGreen = "BirdRowStation";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedBlue, kRedGreen};

    // The word the stored keys of a scene start with: "LineUp" for a name containing it, else "ExpertBuilder" for
    // one containing that, else "BirdRowStation".
    static std::string_view KeyWord(std::string_view sceneName) {
        if (sceneName.find(kPlain) != std::string_view::npos) return kPlain;
        if (sceneName.find(kRedBlue) != std::string_view::npos) return kRedBlue;
        return kRedGreen;
    }
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterLineUpScenes();
