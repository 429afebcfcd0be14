#pragma once

#include "Server/Store/StoreTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Server {

// The course catalogues as shipped, read by the backend (which loads them into its store) and by the content builder
// (which points their media at the content server and draws stand-ins for media nobody made). A JSON file
//   {"catalogues": [{"type": 1..5, "modules": [{"moduleName", "coverImg", "audio", "trainingGuideImg",
//     "courseList": [{"id", "name", "sceneName", "video", "coverImg", "imagesTexts", "trainTime", "type"}]}]}]}
// whose media URLs start with kLocalBase while they are served from the checkout.
class CourseSeed {
public:
    // The address the checked-in seed uses for the content server.
    static constexpr std::string_view kLocalBase = "http://127.0.0.1:8470";

    struct Media {
        std::string Path;   // in the content tree, e.g. "Lumora/Texture/Course/Cover/BallEvasion.png"
        std::string Label;  // the course or module name beside the URL
        std::string Field;  // the key holding the URL, e.g. "coverImg"
    };

    // nullopt with `error` when the text is not JSON. A text that is JSON but not a well-formed seed still reads:
    // its media are found; ShapeError() says what is wrong with it.
    static std::optional<CourseSeed> Parse(std::string text, std::string& error);
    // As Parse, with `error` also naming the file.
    static std::optional<CourseSeed> LoadFile(const std::string& path, std::string& error);

    // Empty when every catalogue, module and course is well formed; else the first bad entry.
    const std::string& ShapeError() const { return _shapeError; }
    // Every module of every catalogue, in file order; empty while ShapeError() is not.
    const std::vector<CourseModuleRecord>& Modules() const { return _modules; }
    // SHA-256 of the file text: the store skips a seed it already holds.
    const std::string& Digest() const { return _digest; }

    // Every string starting with kLocalBase gets `contentBase` instead; the text stays as it was otherwise
    // (`contentBase` empty: unchanged).
    std::string Rewritten(std::string_view contentBase) const;
    // Every string value below kLocalBase + "/", in order of first appearance, each path once.
    const std::vector<Media>& MediaInTree() const { return _media; }

    // An http(s) URL without quotes, backslashes, spaces or control characters; trailing '/' are dropped.
    static std::optional<std::string> NormaliseBase(std::string_view base);

private:
    std::string _text;
    std::string _digest;
    std::string _shapeError;
    std::vector<CourseModuleRecord> _modules;
    std::vector<Media> _media;
};

}  // namespace Lumora::Server
