/*
 * Hands the scene table its list of names with one builder for them all.
 */
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterScenes.h"

#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterPersonalCenterScenes() {
    SceneTable::Register(PersonalCenterScenes::kAll, PersonalCenterSceneBuilder::Build);
}
