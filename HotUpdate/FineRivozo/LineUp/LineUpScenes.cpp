/*
 * Hands the scene table every line-up name with one shared builder.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"

#include "HotUpdate/FineRivozo/LineUp/LineUpSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterLineUpScenes() {
    SceneTable::Register(LineUpScenes::kAll, LineUpSceneBuilder::Build);
}
