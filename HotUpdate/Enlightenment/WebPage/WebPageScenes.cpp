/*
 * Hands the scene table one build function for the whole of kAll, so a name added there needs no
 * change here.
 */
#include "HotUpdate/Enlightenment/WebPage/WebPageScenes.h"

#include "HotUpdate/Enlightenment/WebPage/WebPageSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterWebPageScenes() {
    SceneTable::Register(WebPageScenes::kAll, WebPageSceneBuilder::Build);
}
