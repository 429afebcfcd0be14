/*
 * Ties each scene name in kAll to the one builder that fills it.
 */
#include "HotUpdate/PictureBook/PictureBook/PictureBookScenes.h"

#include "HotUpdate/PictureBook/PictureBook/PictureBookSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterPictureBookScenes() {
    SceneTable::Register(PictureBookScenes::kAll, PictureBookSceneBuilder::Build);
}
