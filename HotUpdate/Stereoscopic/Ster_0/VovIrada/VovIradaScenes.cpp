#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterVovIradaScenes() {
    SceneTable::Register(VovIradaScenes::kAll, VovIradaSceneBuilder::Build);
}
