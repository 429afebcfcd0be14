/*
 * Hands the scene table one build function for the whole of kAll, so a name added there needs no
 * change here.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestScenes.h"

#include "HotUpdate/Enlightenment/VisualTest/VisualTestSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterVisualTestScenes() {
    SceneTable::Register(VisualTestScenes::kAll, VisualTestSceneBuilder::Build);
}
