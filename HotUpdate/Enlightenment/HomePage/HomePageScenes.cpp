/*
 * Ties the home hub's builder to its name in the scene table, enabling lookup.
 */
#include "HotUpdate/Enlightenment/HomePage/HomePageScenes.h"

#include "HotUpdate/Enlightenment/HomePage/HomePageSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterHomePageScenes() {
    SceneTable::Register(HomePageScenes::kAll, HomePageSceneBuilder::Build);
}
