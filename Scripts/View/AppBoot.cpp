/*
 * Takes the application from its splash to the first screen. Awake does the setup that needs no
 * waiting; Start then hands over to the Boot routine, which waits, has the login restored, picks a
 * scene and asks the scene switcher for it. The start scene lives in a file-wide string that is
 * read after the wait, so it has to be set before then.
 */
#include "Scripts/View/AppBoot.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Scripts/Tools/UtilityTool.h"

#include <exception>
#include <string>

namespace {

std::string s_startScene;
Engine::StaticResetEntry s_reset([] { s_startScene.clear(); });

}  // namespace

void AppBoot::SetStartScene(std::string scene) {
    s_startScene = std::move(scene);
}

const std::string& AppBoot::StartScene() {
    return s_startScene;
}

void AppBoot::Awake() {
    GameStatic::UpdateMode = UpdateMode::HostPlayMode;
    CreateCacheFolders();
    // Consent counts only when the stored value is exactly 1; a missing entry reads as 0 and so as
    // not given.
    GameStatic::IsMyUserStatement = Engine::Prefs::GetInt("MyUserStatement", 0) == 1;
}

void AppBoot::CreateCacheFolders() {
    using P = PathStatic::PersistentDataPath;
    const std::string folders[] = {P::VIDEOFILE(), P::BUNDLE(),    P::TEXTUREFILE(), P::AUDIOFILE(),
                                   P::TEXTFILE(),  P::OTHERFILE(), P::DATAPACKET()};
    // One folder that cannot be made must not cost the others: its cache then simply misses every time.
    for (const std::string& folder : folders) {
        try {
            UtilityTool::FileUtility::CreateDirectory(folder);
        } catch (const std::exception& e) {
            Engine::Log::Error("cache folder '" + folder + "' could not be created: " + e.what());
        }
    }
}

void AppBoot::Start() {
    StartCoroutine(Boot());
}

Engine::Routine AppBoot::Boot() {
    // The shell shows the splash for the same time, from the same frame.
    co_await Engine::Seconds(SplashSeconds);
    LoginRegistMgr::GetInstance();  // its construction restores the saved login
    // Reads IsLogin, so it must come after the login manager is constructed. The name is stored
    // even when a start scene is entered instead.
    GameStatic::MainPackageName = GameStatic::IsLogin ? "HomePage" : "LoginRegister";
    const std::string& first = s_startScene.empty() ? GameStatic::MainPackageName : s_startScene;
    if (AssetPackageRequest::Instance.Alive()) {
        AssetPackageRequest::Instance->UpdatePackage(first);
    } else {
        Engine::Log::Error("the boot scene has no scene switcher; cannot enter '" + first + "'");
    }
    // Runs whether or not a switcher was found.
    RasterSetMgr::GetInstance().InitRasterConfig();
}
