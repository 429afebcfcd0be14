/*
 * Hands the scene table every wall-flip name with one shared builder.
 */
#include "HotUpdate/FineRivozo/Pellmire/PellmireScenes.h"

#include "HotUpdate/FineRivozo/Pellmire/PellmireSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterPellmireScenes() {
    SceneTable::Register(PellmireScenes::kAll, PellmireSceneBuilder::Build);
}
