/*
 * Ties the desensitisation scene's name to its builder in the scene table.
 */
#include "HotUpdate/Myopia/Desensitization/DesensitizationScenes.h"

#include "HotUpdate/Myopia/Desensitization/DesensitizationSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterDesensitizationScenes() {
    SceneTable::Register(DesensitizationScenes::kAll, DesensitizationSceneBuilder::Build);
}
