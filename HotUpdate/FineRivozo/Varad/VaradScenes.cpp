/*
 * Hands the scene table one builder for the three menu names and one for the three game names.
 */
#include "HotUpdate/FineRivozo/Varad/VaradScenes.h"

#include "HotUpdate/FineRivozo/Varad/VaradSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterVaradScenes() {
    SceneTable::Register(VaradScenes::kMenus, VaradSceneBuilder::BuildMenu);
    SceneTable::Register(VaradScenes::kGames, VaradSceneBuilder::BuildGame);
}
