/*
 * Ties the flat, split-screen and course scene names to one shared builder.
 */
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsScenes.h"

#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterBroadenHorizonsScenes() {
    SceneTable::Register(BroadenHorizonsScenes::kAll, BroadenHorizonsSceneBuilder::Build);
}
