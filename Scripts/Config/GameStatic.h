#pragma once

#include "Scripts/Config/CourserConfig.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/InputModel.h"
#include "Scripts/Config/UpdateMode.h"

#include <string>

// The process-wide state. Only the writers named beside each field change it; scene changes do not reset it.
class GameStatic {
public:
    GameStatic() = delete;

    static bool IsLogin;
    // true: a game scene opens on its start panel; false: it starts straight into play.
    static bool IsGameMain;
    // Whether the next web page shows in the current orientation (false turns the screen landscape-left for it).
    static bool IsPortrait;
    // The privacy statement was accepted; error reports are sent only while it holds.
    static bool IsMyUserStatement;
    // True while a web page is open; the back key does nothing then.
    static bool IsSetActiveRequest;
    // Read by some games; nothing changes it, so they always run at difficulty 0.
    static int GameTrainDifficulty;
    static std::string User_token;
    static std::string User_phone;
    static std::string RasterCNName;
    // The catalogue scene to return to when a training is quit.
    static std::string PackageName;
    static std::string WebPageUrl;
    static ::UpdateMode UpdateMode;
    static ::InputModel InputModel;
    // The first scene after start-up ("HomePage" or "LoginRegister").
    static std::string MainPackageName;
    static CourserConfig::Course Course;

    // Back to the values the process starts with (registered with the engine's static reset).
    static void ResetToStartValues();
};
