/*
 * Holds the scene's name and the list of names that registration goes through.
 */
#pragma once

#include <array>

// The picture book's scene.
struct PictureBookScenes {
    static constexpr const char* kBook = "PictureBook";
    static constexpr std::array<const char*, 1> kAll{kBook};
};

void RegisterPictureBookScenes();
