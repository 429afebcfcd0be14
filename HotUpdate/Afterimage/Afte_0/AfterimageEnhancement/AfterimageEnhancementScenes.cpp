/*
 * Enters both scene names in the scene table with one shared builder, which receives the scene to
 * fill.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementScenes.h"

#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAfterimageEnhancementScenes() {
    SceneTable::Register(AfterimageEnhancementScenes::kAll, AfterimageEnhancementSceneBuilder::Build);
}
