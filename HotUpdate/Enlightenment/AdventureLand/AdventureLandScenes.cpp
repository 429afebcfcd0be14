/*
 * Registers the adventure land builder in SceneTable under its scene name, without building
 * anything yet.
 */
#include "HotUpdate/Enlightenment/AdventureLand/AdventureLandScenes.h"

#include "HotUpdate/Enlightenment/AdventureLand/AdventureLandSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAdventureLandScenes() {
    SceneTable::Register(AdventureLandScenes::kMain, AdventureLandSceneBuilder::Build);
}
