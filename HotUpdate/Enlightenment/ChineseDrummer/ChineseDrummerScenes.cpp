/*
 * Registers the drummer's builder under the same scene name that BtnRestart hands on for a reload.
 */
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerScenes.h"

#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterChineseDrummerScenes() {
    SceneTable::Register(ChineseDrummerScenes::kMain, ChineseDrummerSceneBuilder::Build);
}
