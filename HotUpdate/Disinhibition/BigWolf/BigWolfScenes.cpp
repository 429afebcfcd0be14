/*
 * Enters the builder in the scene table under the name "BigWolf".
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfScenes.h"

#include "HotUpdate/Disinhibition/BigWolf/BigWolfSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterBigWolfScenes() {
    SceneTable::Register(BigWolfScenes::kMain, BigWolfSceneBuilder::Build);
}
