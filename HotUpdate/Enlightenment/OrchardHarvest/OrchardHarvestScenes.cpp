/*
 * Links the scene name kMain to its builder in the scene table; nothing is built here.
 */
#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestScenes.h"

#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterOrchardHarvestScenes() {
    SceneTable::Register(OrchardHarvestScenes::kMain, OrchardHarvestSceneBuilder::Build);
}
