/*
 * Ties the arena's scene list to its builder in the shared scene table.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettScenes.h"

#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterBrimsettScenes() {
    SceneTable::Register(BrimsettScenes::kAll, BrimsettSceneBuilder::Build);
}
