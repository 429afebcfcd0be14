#pragma once

#include "Server/Seed/CourseSeed.h"
#include "Tools/Content/ContentRecipe.h"

#include <optional>

namespace Lumora::Content {

// Stand-ins for the course seed's media nobody has made yet, so every URL of the shipped seed answers.
class SeedPlaceholder {
public:
    // A card with the course or module name.
    static ContentRecipe::Picture Card(const Server::CourseSeed::Media& media);
    // The card for a picture, a 2 s still clip of the card for a video, a soft two-note chime for a sound; nullopt
    // for a kind the builder cannot make.
    static std::optional<ContentRecipe::Asset> For(const Server::CourseSeed::Media& media);
};

}  // namespace Lumora::Content
