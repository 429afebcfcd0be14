/*
 * Registers the function that builds the Vizezidi scene under the scene's name.
 */
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiScenes.h"

#include "HotUpdate/Disinhibition/Vizezidi/VizezidiSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterVizezidiScenes() {
    SceneTable::Register(VizezidiScenes::kMain, VizezidiSceneBuilder::Build);
}
