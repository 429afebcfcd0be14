/*
 * Gives the scene table the function that builds the special-team page, under its listed name.
 */
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamScenes.h"

#include "HotUpdate/Enlightenment/Specialteam/SpecialteamSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSpecialteamScenes() {
    SceneTable::Register(SpecialteamScenes::kAll, SpecialteamSceneBuilder::Build);
}
