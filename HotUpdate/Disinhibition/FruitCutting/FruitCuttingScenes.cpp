/*
 * Registers the plain and the painted scene with one builder, which tells them apart by name.
 */
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingScenes.h"

#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterFruitCuttingScenes() {
    SceneTable::Register(FruitCuttingScenes::kAll, FruitCuttingSceneBuilder::Build);
}
