#pragma once

#include "Server/Store/IStore.h"

#include <optional>
#include <string>
#include <vector>

namespace Lumora::Server {

// The course catalogues as shipped: a JSON file
//   {"catalogues": [{"type": 1..5, "modules": [{"moduleName", "coverImg", "audio", "trainingGuideImg",
//     "courseList": [{"id", "name", "sceneName", "video", "coverImg", "imagesTexts", "trainTime", "type"}]}]}]}
// loaded into the store at start. Loading the same file again changes nothing.
class CourseSeed {
public:
    std::vector<CourseModuleRecord> Modules;
    // SHA-256 of the file text: the store skips a seed it already holds.
    std::string Digest;

    // nullopt and `error` (naming the first bad entry) when the text is not a valid seed.
    static std::optional<CourseSeed> Parse(const std::string& text, std::string& error);
    static std::optional<CourseSeed> LoadFile(const std::string& path, std::string& error);

    // True when the store took it (false when it already held this seed).
    bool ApplyTo(IStore& store) const;
};

}  // namespace Lumora::Server
