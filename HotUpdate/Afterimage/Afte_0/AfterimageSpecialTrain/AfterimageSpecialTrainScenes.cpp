/*
 * Enters the training's single scene name in the scene table together with the function that
 * builds it.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrainScenes.h"

#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrainSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAfterimageSpecialTrainScenes() {
    SceneTable::Register(AfterimageSpecialTrainScenes::kAll, AfterimageSpecialTrainSceneBuilder::Build);
}
