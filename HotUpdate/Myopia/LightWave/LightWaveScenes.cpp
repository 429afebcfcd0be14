/*
 * Registers one builder for all three light wave scene names.
 */
#include "HotUpdate/Myopia/LightWave/LightWaveScenes.h"

#include "HotUpdate/Myopia/LightWave/LightWaveSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterLightWaveScenes() {
    SceneTable::Register(LightWaveScenes::kAll, LightWaveSceneBuilder::Build);
}
