#include "Scripts/View/AppBoot.h"

#include <exception>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Tools/UtilityTool.h"

void AppBoot::Awake() {
    GameStatic::UpdateMode = UpdateMode::HostPlayMode;
    CreateCacheFolders();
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
