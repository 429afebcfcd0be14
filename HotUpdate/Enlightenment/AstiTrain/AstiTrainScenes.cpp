/*
 * Hands the scene table both names in one call, so either form uses one builder.
 */
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"

#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAstiTrainScenes() {
    SceneTable::Register(AstiTrainScenes::kAll, AstiTrainSceneBuilder::Build);
}
