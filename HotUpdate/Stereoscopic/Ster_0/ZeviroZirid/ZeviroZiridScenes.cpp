/*
 * Registers one builder for all four snake runner scenes, so Build serves every one.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterZeviroZiridScenes() {
    SceneTable::Register(ZeviroZiridScenes::kAll, ZeviroZiridSceneBuilder::Build);
}
