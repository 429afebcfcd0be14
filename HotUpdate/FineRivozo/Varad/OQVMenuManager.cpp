/*
 * Loads the game scene that GetSceneName pairs with the active menu scene when start is clicked.
 */
#include "HotUpdate/FineRivozo/Varad/OQVMenuManager.h"

#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Ostrovane {

void OQVMenuManager::ClickOnStartButton() {
    UtilityTool::ScenesUtility::LoadScene(OQVGameController::GetSceneName(false, true));
}

}  // namespace Ostrovane
