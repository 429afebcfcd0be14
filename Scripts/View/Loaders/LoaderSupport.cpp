/*
 * Helpers the loaders share for finding and dropping cache files, starting routines and switching
 * objects on or off.
 */
#include "Scripts/View/Loaders/LoaderSupport.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"

#include <utility>

LoaderSupport::CacheEntry LoaderSupport::FindCached(const std::string& url, DownloadFileType fileType) {
    CacheEntry entry;
    entry.Cached = OtherTool::IsFileExists(url, fileType, entry.SavePath);
    // A URL naming a folder gives the folder itself, which is no file to read or write.
    if (!entry.SavePath.empty() && entry.SavePath.back() == '/') entry.SavePath.clear();
    // Cached is never true without a path, so a caller may read SavePath whenever Cached is set.
    if (entry.SavePath.empty()) entry.Cached = false;
    return entry;
}

void LoaderSupport::DropDamaged(const std::string& kind, const std::string& savePath, const std::string& why) {
    Engine::Log::Warning(kind + "缓存文件损坏，重新下载:" + savePath + (why.empty() ? "" : "\n" + why));
    BackendHttp::DeleteCacheFile(savePath);
}

bool LoaderSupport::Spawn(Engine::Routine routine) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    // Without a scheduler the routine is not started, so a caller awaiting its result must handle
    // false.
    if (!scheduler) return false;
    scheduler->Start(nullptr, std::move(routine));
    return true;
}

void LoaderSupport::SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    // An unset or destroyed object is skipped, so loaders call this without checking their
    // handles.
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}
