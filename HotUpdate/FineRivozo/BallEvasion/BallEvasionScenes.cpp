/*
 * Makes the three ball evasion modes buildable from the scene table, all through one shared
 * builder.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionScenes.h"

#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterBallEvasionScenes() {
    SceneTable::Register(Corvath::BallEvasionScenes::kAll, Corvath::BallEvasionSceneBuilder::Build);
}
