/*
 * Ties both scene names of the training to one builder, so a single call registers them together.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingScenes.h"

#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSpecializedTrainingScenes() {
    SceneTable::Register(SpecializedTrainingScenes::kAll, SpecializedTrainingSceneBuilder::Build);
}
