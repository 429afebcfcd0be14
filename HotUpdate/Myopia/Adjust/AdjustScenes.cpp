/*
 * Ties the three accommodation scene names to one shared builder.
 */
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"

#include "HotUpdate/Myopia/Adjust/AdjustSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAdjustScenes() {
    SceneTable::Register(AdjustScenes::kAll, AdjustSceneBuilder::Build);
}
