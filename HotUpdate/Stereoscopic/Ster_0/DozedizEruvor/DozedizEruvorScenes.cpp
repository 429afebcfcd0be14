/*
 * Ties one build function to all four scene names, so each scene is built by the same code.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"

#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterDozedizEruvorScenes() {
    SceneTable::Register(DozedizEruvorScenes::kAll, DozedizEruvorSceneBuilder::Build);
}
