/*
 * Ties the eye-muscle scene's name to its builder in the scene table.
 */
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleScenes.h"

#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterEyeMuscleScenes() {
    SceneTable::Register(EyeMuscleScenes::kScene, EyeMuscleSceneBuilder::Build);
}
