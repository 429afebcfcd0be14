#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"

#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/SetActiveRequest.h"

// Restoring the saved login comes with the login screens; until then every start is logged out.
LoginRegistMgr::LoginRegistMgr() = default;

void LoginRegistMgr::DeleteMyUserInfoGameStatic() {
    GameStatic::IsLogin = false;
    GameStatic::User_token.clear();
    GameStatic::User_phone.clear();
    if (SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->ClearObject();
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("LoginRegister");
}
