/*
 * Hands the menu names to one builder and the game names, split-screen ones included, to another
 * through the scene table.
 */
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarScenes.h"

#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterZuvuzAvivarScenes() {
    SceneTable::Register(ZuvuzAvivarScenes::kMenus, ZuvuzAvivarSceneBuilder::BuildMenu);
    SceneTable::Register(ZuvuzAvivarScenes::kGames, ZuvuzAvivarSceneBuilder::BuildGame);
}
