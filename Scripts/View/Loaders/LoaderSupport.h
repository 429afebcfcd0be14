#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Config/DownloadFileType.h"

#include <string>

// What the media loaders of this folder share: where a URL's cache file lies, what to do with a cache file that
// does not read as its kind, and how their load routines are started.
class LoaderSupport {
public:
    LoaderSupport() = delete;

    struct CacheEntry {
        // A complete file is there (cache files only ever appear whole).
        bool Cached = false;
        // Empty when the URL has no cache file: it names a folder, or its last segment is refused as a file name.
        // Such a URL is still loaded, only never written to the cache.
        std::string SavePath;
    };

    // The cache file of `url` in the folder of `fileType`: the folder, "/" and the URL's last segment.
    static CacheEntry FindCached(const std::string& url, DownloadFileType fileType);

    // A cache file counts as complete, so one that does not decode would fail every later load of its URL: it is
    // deleted (and the caller downloads it again). `kind` starts the warning line ("图片", "Gif", ...).
    static void DropDamaged(const std::string& kind, const std::string& savePath, const std::string& why);

    // Starts `routine` without an owner: hiding the loader's object must not strand a caller awaiting the load,
    // so each routine checks the loader's handle itself. False when no engine runs.
    static bool Spawn(Engine::Routine routine);

    static void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown);
};
