/*
 * Counts the lines of a text mesh and keeps the mesh in a shared list while it is enabled.
 */
#include "Engine/Render/TextMesh.h"

#include "Engine/Render/EnabledList.h"

#include <algorithm>

namespace Engine {

int TextMesh::LineCount() const {
    if (Text.empty()) return 0;
    // A trailing newline counts as starting another line: "a\n" gives 2.
    return 1 + static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

void TextMesh::OnEnable() {
    EnabledList<TextMesh>::Of().Add(this);
}

void TextMesh::OnDisable() {
    EnabledList<TextMesh>::Of().Remove(this);
}

const std::vector<Handle<TextMesh>>& TextMesh::Enabled() {
    return EnabledList<TextMesh>::Of().Items();
}

}  // namespace Engine
