#pragma once

#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/RasterImage.h"

#include <map>
#include <optional>
#include <string>

namespace Lumora::Content {

// Draws a recipe picture: shapes in order over the background, each antialiased from its signed distance at the pixel
// centres (pixel (x, y) is the square [x, x + 1) x [y, y + 1)), text from the app's CJK font through FreeType.
// Only plain arithmetic and the font are involved, so the same picture always gives the same pixels.
class PictureRenderer {
public:
    using Changes = std::map<std::string, ContentRecipe::ShapeChange>;

    // `changes` moves shapes by id (a GIF frame). nullopt with `error` when a text cannot be drawn: the font is
    // missing or lacks one of the characters.
    static std::optional<RasterImage> Render(const ContentRecipe::Picture& picture, std::string* error,
                                             const Changes* changes = nullptr);
};

}  // namespace Lumora::Content
