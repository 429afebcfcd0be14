/*
 * Sends the three menu names to one builder and the six game names, split-screen ones included, to
 * another.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedScenes.h"

#include "HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterDiviriZozazedScenes() {
    SceneTable::Register(DiviriZozazedScenes::kMenus, DiviriZozazedSceneBuilder::BuildMenu);
    SceneTable::Register(DiviriZozazedScenes::kGames, DiviriZozazedSceneBuilder::BuildGame);
}
