/*
 * Enters the builder in the scene table under the scene's name, kMain.
 */
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsScenes.h"

#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAnimalGrowsScenes() {
    SceneTable::Register(AnimalGrowsScenes::kMain, AnimalGrowsSceneBuilder::Build);
}
