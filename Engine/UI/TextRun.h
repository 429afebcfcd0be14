#pragma once

#include "Engine/Core/Math/Color.h"

#include <string>

namespace Engine {

// A stretch of text in one style, as rich text splits it.
struct TextRun {
    std::string Text;
    Engine::Color Color = Engine::Color::white;
    bool Bold = false;
    bool Italic = false;
    int Size = 14;
};

}  // namespace Engine
