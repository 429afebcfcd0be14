#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockType.h"

#include <string>
#include <vector>

// The texts that may rise over a broken block of the type, and their colour.
struct B_S_FadingTextConfig {
    B_S_BlockType blockType = B_S_BlockType::EASY;
    Engine::Color textColor = Engine::Color::white;
    std::vector<std::string> texts;

    B_S_BlockType BlockType() const { return blockType; }
    Engine::Color TextColor() const { return textColor; }
    const std::vector<std::string>& Texts() const { return texts; }
};
