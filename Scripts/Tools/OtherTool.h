#pragma once

#include "Scripts/Config/DownloadFileType.h"

#include <string>
#include <string_view>

// Small app-wide helpers: the toast entry point, the cache path of a URL, the per-scene best score.
class OtherTool {
public:
    OtherTool() = delete;

    // The one toast path: logs `v` as a warning and shows it in the shell's toast bar when a shell is alive.
    static void TipWarning(const std::string& v);

    // savePath = the cache folder of `fileType` (OTHERFILE for any value outside the enumeration), "/" and the
    // URL's last "/"-segment (a query included). A URL ending in "/" gives the folder path with a trailing "/"
    // and false. Any other name that IsCacheableName refuses gives false and an empty savePath.
    static bool IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath);

    // Whether a URL's last segment can be used as a cache file name: not "", "." or "..", no "\" and no control
    // byte (below 0x20, or 0x7f), at most MaxCacheNameBytes bytes. Cache writers check names with it too.
    static bool IsCacheableName(std::string_view name);
    static constexpr size_t MaxCacheNameBytes = 200;

    // The local file URL the media loaders read a cached file under.
    static std::string GetPlatSavePath(const std::string& savePath);

    // When nobody is logged in, toasts and (with the scene switcher) enters the login scene. Returns IsLogin.
    static bool IsBackLoginRegist();

    // The games' score line: written to the log only.
    // Destroys the tween facility's host object (every running tween stops with it); nothing when there is none.
    static void RemoveTweenHost();
    static void SendScoresMessage(const std::string& v);

    // Keeps the better of `newScore` and the stored best of the active scene (key: scene name + "History");
    // a tie keeps the stored value, nothing stored reads as 0. Returns the best as plain decimal text.
    static std::string HistoryScore(int newScore);
};
