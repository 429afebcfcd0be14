/*
 * Ties the self-test's scene name to its builder, so the scene table can build it.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/VisualFatigueTestScenes.h"

#include "HotUpdate/Myopia/VisualFatigueTest/VisualFatigueTestSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterVisualFatigueTestScenes() {
    SceneTable::Register(VisualFatigueTestScenes::kAll, VisualFatigueTestSceneBuilder::Build);
}
