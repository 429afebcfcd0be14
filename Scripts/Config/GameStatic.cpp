/*
 * Defines the process-wide fields with their start values and registers a function that puts them
 * back. The reset entry is a static object, so it registers itself during static initialisation,
 * with no call from elsewhere.
 */
#include "Scripts/Config/GameStatic.h"

#include "Engine/Core/StaticReset.h"

bool GameStatic::IsLogin = false;
bool GameStatic::IsGameMain = true;
bool GameStatic::IsPortrait = false;
bool GameStatic::IsMyUserStatement = false;
bool GameStatic::IsSetActiveRequest = false;
int GameStatic::GameTrainDifficulty = 0;
std::string GameStatic::User_token;
std::string GameStatic::User_phone;
std::string GameStatic::RasterCNName;
std::string GameStatic::PackageName;
std::string GameStatic::WebPageUrl;
::UpdateMode GameStatic::UpdateMode = ::UpdateMode::OfflinePlayMode;
::InputModel GameStatic::InputModel = ::InputModel::Keyboard;
std::string GameStatic::MainPackageName;
CourserConfig::Course GameStatic::Course;

namespace {
// Lives in this file so that any use of a field links the reset in with it.
Engine::StaticResetEntry s_reset([] { GameStatic::ResetToStartValues(); });
}  // namespace

// Repeats the initial values given above, so the two lists have to change together. A field
// missing here would carry its old value, such as a login, through a reset.
void GameStatic::ResetToStartValues() {
    IsLogin = false;
    IsGameMain = true;
    IsPortrait = false;
    IsMyUserStatement = false;
    IsSetActiveRequest = false;
    GameTrainDifficulty = 0;
    User_token.clear();
    User_phone.clear();
    RasterCNName.clear();
    PackageName.clear();
    WebPageUrl.clear();
    UpdateMode = ::UpdateMode::OfflinePlayMode;
    InputModel = ::InputModel::Keyboard;
    MainPackageName.clear();
    Course = {};
}
