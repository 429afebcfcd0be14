#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/TextAnchor.h"

#include <string>
#include <vector>

namespace Engine {

// How the lines of a multi-line text line up with each other.
enum class TextAlignment { Left, Center, Right };

// Text drawn in the world (scores over 3D objects, labels on blocks). UTF-8; the GL backend lays it out with
// the glyph atlas at FontSize pixels, CharacterSize world units per pixel row scaled by the transform.
class TextMesh : public Component {
public:
    std::string Text;
    Engine::Color Color = Engine::Color::white;
    // 0: the font's default size.
    int FontSize = 0;
    float CharacterSize = 1.0f;
    float LineSpacing = 1.0f;
    TextAnchor Anchor = TextAnchor::UpperLeft;
    TextAlignment Alignment = TextAlignment::Left;

    // Lines separated by '\n' (an empty text has none).
    int LineCount() const;

    void OnEnable() override;
    void OnDisable() override;
    // Text meshes enabled on active objects (entries can be gone; check Alive()).
    static const std::vector<Handle<TextMesh>>& Enabled();
};

}  // namespace Engine
