/*
 * Holds one pixel size for the whole program in two file-level variables, which start at the
 * default size and go back to it on a static reset.
 */
#include "Engine/Render/Screen.h"

#include "Engine/Core/StaticReset.h"

#include <algorithm>

namespace Engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;

StaticResetEntry s_reset([] {
    g_width = Screen::kDefaultWidth;
    g_height = Screen::kDefaultHeight;
});
}  // namespace

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

}  // namespace Engine
