/*
 * Registers both scene names, flat and split-screen, with the one builder that serves them.
 */
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PostImageSystemTrainingScenes.h"

#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PostImageSystemTrainingSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterPostImageSystemTrainingScenes() {
    SceneTable::Register(PostImageSystemTrainingScenes::kAll, PostImageSystemTrainingSceneBuilder::Build);
}
