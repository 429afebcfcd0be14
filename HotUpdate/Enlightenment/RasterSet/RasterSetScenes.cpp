/*
 * Ties the raster screen's scene name to its builder, passed as a function and not called here.
 */
#include "HotUpdate/Enlightenment/RasterSet/RasterSetScenes.h"

#include "HotUpdate/Enlightenment/RasterSet/RasterSetSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterRasterSetScenes() {
    SceneTable::Register(RasterSetScenes::kAll, RasterSetSceneBuilder::Build);
}
