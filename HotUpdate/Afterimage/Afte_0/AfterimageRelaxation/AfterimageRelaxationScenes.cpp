/*
 * Enters the flat and the split-screen scene name in the scene table, both built by the same
 * function.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AfterimageRelaxationScenes.h"

#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AfterimageRelaxationSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAfterimageRelaxationScenes() {
    SceneTable::Register(AfterimageRelaxationScenes::kAll, AfterimageRelaxationSceneBuilder::Build);
}
