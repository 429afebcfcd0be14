/*
 * Ties the login and registration builder to its scene names in the scene table.
 */
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegisterScenes.h"

#include "HotUpdate/Enlightenment/LoginRegister/LoginRegisterSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterLoginRegisterScenes() {
    SceneTable::Register(LoginRegisterScenes::kAll, LoginRegisterSceneBuilder::Build);
}
