/*
 * Enters the eye challenge's scene name in the scene table together with its build function.
 */
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallengeScenes.h"

#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallengeSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterEyeChallengeScenes() {
    SceneTable::Register(EyeChallengeScenes::kMain, EyeChallengeSceneBuilder::Build);
}
