#pragma once

#include <array>

// The in-app web page host: the page GameStatic names, over the screen, talking back through its messages.
struct WebPageScenes {
    static constexpr const char* kWebPage = "WebPage";
    static constexpr std::array<const char*, 1> kAll{kWebPage};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterWebPageScenes();
