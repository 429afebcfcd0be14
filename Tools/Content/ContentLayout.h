#pragma once

#include <string>
#include <string_view>

namespace Lumora::Content {

// Where the builder puts things below its output folder, which the content server serves as its root.
class ContentLayout {
public:
    static constexpr const char* kPlatform = "Android";

    // "1.0.0" -> "100".
    static std::string VersionFolder(std::string_view appVersion);
    // "Lumora/Package/Android/<app version without dots>/<package>".
    static std::string PackageDir(std::string_view appVersion, std::string_view package);
    // "Lumora/Bundle/Common/Android/<bundle>".
    static std::string BundlePath(std::string_view bundle);
    static std::string SeedPath() { return "Seed/courses.json"; }
    static std::string PublicKeyPath() { return "package-public-key.txt"; }
};

}  // namespace Lumora::Content
