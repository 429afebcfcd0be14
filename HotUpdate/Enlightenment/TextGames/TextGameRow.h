#pragma once

#include <string>
#include <vector>

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

// A row of character tiles: each child of the row holds the tile as its first child, and the tile's first child is
// the text showing one character.
class TextGameRow {
public:
    TextGameRow() = delete;

    // The character text of child `i`, or null.
    static Engine::Text* TextAt(const Engine::Transform* row, int i);
    // Child i shows chars[i]; children beyond the characters are hidden when `hideRest`, else left as they are.
    static void Write(Engine::Transform* row, const std::vector<std::string>& chars, bool hideRest);
    // The characters of the children shown, in child order.
    static std::string Read(const Engine::Transform* row);
};
