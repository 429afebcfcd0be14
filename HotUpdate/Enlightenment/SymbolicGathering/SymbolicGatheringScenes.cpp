/*
 * Enters the builder in the scene table under the scene's name, which links the two.
 */
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringScenes.h"

#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSymbolicGatheringScenes() {
    SceneTable::Register(SymbolicGatheringScenes::kMain, SymbolicGatheringSceneBuilder::Build);
}
