/*
 * Writes the flag before asking for the reload, so the next scene start finds the choice already
 * made.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"

#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeStartFlag.h"
#include "Scripts/Tools/UtilityTool.h"

void ArcadeRestart::ReloadWithStartFlag(ArcadeStartFlag& isStart, bool isRestart) {
    isStart.Set(isRestart);
    ReloadActiveScene();
}

void ArcadeRestart::ReloadActiveScene() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}
