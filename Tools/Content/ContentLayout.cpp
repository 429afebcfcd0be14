/*
 * Builds relative paths for packages and bundles by joining fixed folders, the platform name and
 * the caller's version and names.
 */
#include "Tools/Content/ContentLayout.h"

namespace Lumora::Content {

std::string ContentLayout::VersionFolder(std::string_view appVersion) {
    std::string out;
    for (char c : appVersion) {
        // A version without dots comes back unchanged, and an empty one stays empty.
        if (c != '.') out += c;
    }
    return out;
}

std::string ContentLayout::PackageDir(std::string_view appVersion, std::string_view package) {
    return std::string("Lumora/Package/") + kPlatform + "/" + VersionFolder(appVersion) + "/" + std::string(package);
}

std::string ContentLayout::BundlePath(std::string_view bundle) {
    return std::string("Lumora/Bundle/Common/") + kPlatform + "/" + std::string(bundle);
}

}  // namespace Lumora::Content
