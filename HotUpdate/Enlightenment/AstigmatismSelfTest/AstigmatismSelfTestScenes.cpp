/*
 * Hands the scene table the self-test's one name together with the function that builds its scene.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatismSelfTestScenes.h"

#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatismSelfTestSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterAstigmatismSelfTestScenes() {
    SceneTable::Register(AstigmatismSelfTestScenes::kAll, AstigmatismSelfTestSceneBuilder::Build);
}
