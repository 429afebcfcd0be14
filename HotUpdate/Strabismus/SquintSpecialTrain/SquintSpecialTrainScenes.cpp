/*
 * Hands the scene table the training's scene name together with the function that fills that
 * scene.
 */
#include "HotUpdate/Strabismus/SquintSpecialTrain/SquintSpecialTrainScenes.h"

#include "HotUpdate/Strabismus/SquintSpecialTrain/SquintSpecialTrainSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSquintSpecialTrainScenes() {
    SceneTable::Register(SquintSpecialTrainScenes::kScene, SquintSpecialTrainSceneBuilder::Build);
}
