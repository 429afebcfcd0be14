#pragma once

#include "Tools/Content/ContentRecipe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Content {

// The backend's course seed as the builder ships it: the same text with the local content address swapped for the
// real one, and the list of media files it expects to find in the content tree.
class CourseSeed {
public:
    // The address the checked-in seed uses for the content server.
    static constexpr std::string_view kLocalBase = "http://127.0.0.1:8470";

    struct Media {
        std::string Path;   // in the content tree, e.g. "Lumora/Texture/Course/Cover/BallEvasion.png"
        std::string Label;  // the course or module name beside the URL
        std::string Field;  // the key holding the URL, e.g. "coverImg"
    };

    // nullopt with `error` when the text is not JSON.
    static std::optional<CourseSeed> Parse(std::string text, std::string* error);

    // Every string starting with kLocalBase gets `contentBase` instead; the text stays as it was otherwise
    // (`contentBase` empty: unchanged).
    std::string Rewritten(std::string_view contentBase) const;
    // In order of first appearance, each path once.
    const std::vector<Media>& MediaInTree() const { return _media; }

    // An http(s) URL without quotes, backslashes, spaces or control characters; trailing '/' are dropped.
    static std::optional<std::string> NormaliseBase(std::string_view base);
    // A stand-in picture for a seed media file nobody has drawn yet: a card with the course or module name.
    static ContentRecipe::Picture PlaceholderCard(const Media& media);
    // The stand-in for any seed media file: the card for a picture, a 2 s still clip of the card for a video,
    // a soft two-note chime for a sound; nullopt for a kind the builder cannot make.
    static std::optional<ContentRecipe::Asset> Placeholder(const Media& media);

private:
    std::string _text;
    std::vector<Media> _media;
};

}  // namespace Lumora::Content
