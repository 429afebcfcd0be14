/*
 * Hands the scene table one builder for all the names in kAll.
 */
#include "HotUpdate/Myopia/Relaxation/RelaxationScenes.h"

#include "HotUpdate/Myopia/Relaxation/RelaxationSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterRelaxationScenes() {
    SceneTable::Register(RelaxationScenes::kAll, RelaxationSceneBuilder::Build);
}
