/*
 * Ties the snowflake factory's scene name to the function that builds the scene.
 */
#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactoryScenes.h"

#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactorySceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterSnowflakeFactoryScenes() {
    SceneTable::Register(SnowflakeFactoryScenes::kMain, SnowflakeFactorySceneBuilder::Build);
}
