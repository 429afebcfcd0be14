/*
 * Links the scene's name to its build function in the scene table.
 */
#include "HotUpdate/Disinhibition/HappyFind/HappyFindScenes.h"

#include "HotUpdate/Disinhibition/HappyFind/HappyFindSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterHappyFindScenes() {
    SceneTable::Register(HappyFindScenes::kMain, HappyFindSceneBuilder::Build);
}
