/*
 * Enters both scene names in the scene table with one shared builder, which tells them apart by
 * name.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoScenes.h"

#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterRedodedaVudoScenes() {
    SceneTable::Register(RedodedaVudoScenes::kAll, RedodedaVudoSceneBuilder::Build);
}
