/*
 * Ties the hyperopia drill's scene name to its builder, which is passed as a function and not
 * called here.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QuantitativeHyperopiaScenes.h"

#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QuantitativeHyperopiaSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterQuantitativeHyperopiaScenes() {
    SceneTable::Register(QuantitativeHyperopiaScenes::kAll, QuantitativeHyperopiaSceneBuilder::Build);
}
