/*
 * Enters the kAll scene names in the scene table with one build function shared between them.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeScenes.h"

#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterFingertipEscapeScenes() {
    SceneTable::Register(FingertipEscapeScenes::kAll, FingertipEscapeSceneBuilder::Build);
}
