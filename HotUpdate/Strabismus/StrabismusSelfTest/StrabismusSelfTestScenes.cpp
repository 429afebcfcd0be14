/*
 * Registers one builder for both self-test scenes, leaving the scene's name to decide the form.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestScenes.h"

#include "HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterStrabismusSelfTestScenes() {
    SceneTable::Register(StrabismusSelfTestScenes::kAll, StrabismusSelfTestSceneBuilder::Build);
}
