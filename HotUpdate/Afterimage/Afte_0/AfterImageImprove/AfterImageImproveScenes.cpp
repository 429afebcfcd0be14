/*
 * Binds one builder to both scene names, since the builder tells the two forms apart by name.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AfterImageImproveScenes.h"

#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AfterImageImproveSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAfterImageImproveScenes() {
    SceneTable::Register(AfterImageImproveScenes::kAll, AfterImageImproveSceneBuilder::Build);
}
