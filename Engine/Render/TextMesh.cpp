#include "Engine/Render/TextMesh.h"

#include <algorithm>

namespace Engine {

int TextMesh::LineCount() const {
    if (Text.empty()) return 0;
    return 1 + static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

}  // namespace Engine
