/*
 * Connects the game's one scene path to the builder that fills the scene.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"

#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterQuorrelScenes() {
    SceneTable::Register(QuorrelScenes::kAll, QuorrelSceneBuilder::Build);
}
