#pragma once

// The bundle folder on the content server; every bundle of the system is requested from Common.
enum class BundleFolder { Common = 0, Theme = 1 };

inline const char* BundleFolderName(BundleFolder f) {
    return f == BundleFolder::Theme ? "Theme" : "Common";
}
