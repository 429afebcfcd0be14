/*
 * Hands both sharpness training scene names to the scene table with one shared build function.
 */
#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingScenes.h"

#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSharpnessTrainingScenes() {
    SceneTable::Register(SharpnessTrainingScenes::kAll, SharpnessTrainingSceneBuilder::Build);
}
