/*
 * Turns download URLs into cache file paths and holds small helpers for toasts, login, best scores
 * and the tween host. A URL's last segment is checked before it is joined to the folder of its
 * file type, so a refused name yields an empty path. The helpers keep no state of their own; they
 * work on the login flag, the preferences store and the running scene.
 */
#include "Scripts/Tools/OtherTool.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <filesystem>
#include <system_error>

namespace {

std::string CacheFolder(DownloadFileType fileType) {
    using P = PathStatic::PersistentDataPath;
    switch (fileType) {
        case DownloadFileType::TEXTUREFILE:
            return P::TEXTUREFILE();
        case DownloadFileType::AUDIOFILE:
            return P::AUDIOFILE();
        case DownloadFileType::VIDEOFILE:
            return P::VIDEOFILE();
        case DownloadFileType::TEXTFILE:
            return P::TEXTFILE();
        case DownloadFileType::BUNDLE:
            return P::BUNDLE();
    }
    // A value without a case above lands here, so the caller always has a folder to join.
    return P::OTHERFILE();
}

}  // namespace

void OtherTool::TipWarning(const std::string& v) {
    Engine::Log::Warning(v);
    ShellBoxes::StatusBarTip(v);
}

bool OtherTool::IsCacheableName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MaxCacheNameBytes) return false;
    for (char ch : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
        // fall below 0x20 and get Chinese names refused.
        auto b = static_cast<unsigned char>(ch);
        // A separator would make the name a path (bundle names are not URL segments, so check "/" too).
        if (b < 0x20 || b == 0x7f || ch == '\\' || ch == '/') return false;
    }
    return true;
}

bool OtherTool::IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath) {
    // Without a slash the whole URL is the name; "a/b.png?v=2" gives "b.png?v=2".
    const size_t slash = url.find_last_of('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    if (slash != std::string::npos && name.empty()) {
        // A URL naming a folder: the path is the folder itself, never a cached file.
        savePath = UtilityTool::PathUtility::Combine(CacheFolder(fileType), "");
        return false;
    }
    if (!IsCacheableName(name)) {
        savePath.clear();
        return false;
    }
    savePath = UtilityTool::PathUtility::Combine(CacheFolder(fileType), name);
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it reads as not cached.
    return std::filesystem::is_regular_file(savePath, ec);
}

std::string OtherTool::GetPlatSavePath(const std::string& savePath) {
    return "file://" + savePath;
}

bool OtherTool::IsBackLoginRegist() {
    // Copied first, so the result tells the state before the switch to the login scene starts.
    const bool wasLoggedIn = GameStatic::IsLogin;
    if (!wasLoggedIn) {
        TipWarning("需要登录才能查看呦！\n正在为你跳转登录界面！");
        if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("LoginRegister");
    }
    return wasLoggedIn;
}

void OtherTool::SendScoresMessage(const std::string& v) {
    Engine::Log::Info(v);
}

std::string OtherTool::HistoryScore(int newScore) {
    const std::string key = UtilityTool::ScenesUtility::GetActiveScene() + "History";
    const int stored = Engine::Prefs::GetInt(key, 0);
    // Strictly less: with 50 stored, a new 50 writes nothing and 51 replaces it.
    if (stored < newScore) {
        Engine::Prefs::SetInt(key, newScore);
        return std::to_string(newScore);
    }
    return std::to_string(stored);
}

void OtherTool::RemoveTweenHost() {
    if (!Engine::Runtime::Current()) return;
    for (auto& go : Engine::Runtime::Current()->Objects()) {
        // The deferred Destroy leaves the object list intact while the loop walks it.
        if (go && !go->IsDestroyPending() && go->Name() == Engine::TweenManager::kHostName) Engine::Destroy(go.get());
    }
}
