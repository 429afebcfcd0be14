/*
 * Ties the scene names of the two reading games to the static Build functions that fill those
 * scenes.
 */
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"

#include "HotUpdate/Enlightenment/TextGames/TextLineSceneBuilder.h"
#include "HotUpdate/Enlightenment/TextGames/TextSelectSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterTextGamesScenes() {
    SceneTable::Register(TextGamesScenes::kTextLine, TextLineSceneBuilder::Build);
    SceneTable::Register(TextGamesScenes::kTextSelect, TextSelectSceneBuilder::Build);
}
