/*
 * Ties the relaxation player's scene name to its builder, passed as a function and not called
 * here.
 */
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainScenes.h"

#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterRelaxationTrainScenes() {
    SceneTable::Register(RelaxationTrainScenes::kAll, RelaxationTrainSceneBuilder::Build);
}
