/*
 * Binds the scene name to the builder that fills it, through the scene table.
 */
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesScenes.h"

#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterCompareSizesScenes() {
    SceneTable::Register(CompareSizesScenes::kMain, CompareSizesSceneBuilder::Build);
}
