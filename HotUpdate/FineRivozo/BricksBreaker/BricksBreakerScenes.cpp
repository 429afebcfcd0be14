/*
 * Binds the three bricks-breaker scene names to one shared builder through the scene table.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerScenes.h"

#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterBricksBreakerScenes() {
    SceneTable::Register(BricksBreakerScenes::kAll, BricksBreakerSceneBuilder::Build);
}
