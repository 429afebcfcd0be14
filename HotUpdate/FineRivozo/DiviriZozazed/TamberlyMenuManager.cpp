/*
 * Turns a tap on one of two buttons into a stored game kind and a delayed scene change. Both
 * handlers go through Choose, which plays the tap sound, writes the kind to the preferences and
 * schedules StartGameDelayed.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMenuManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMode.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Tamberly {

void TamberlyMenuManager::Start() {
    Engine::Device::Current().SetSleepTimeout(Engine::DeviceServices::SleepNever);
}

void TamberlyMenuManager::ClickOnEscapeButton() {
    Choose(TamberlyGameController::kEscape);
}

void TamberlyMenuManager::ClickOnSurvivalButton() {
    Choose(TamberlyGameController::kSurvival);
}

void TamberlyMenuManager::Choose(int kind) {
    if (!canTap) return;
    // Closed first and not reopened here, so another tap during the delay can neither overwrite
    // the stored kind nor schedule another load.
    canTap = false;
    ArcadeClip::Play(audioSource.Get(), menuTap);
    Engine::Prefs::SetInt(TamberlyGameController::kGameModeKey, kind);
    Invoke(&TamberlyMenuManager::StartGameDelayed, kStartDelay);
}

void TamberlyMenuManager::StartGameDelayed() {
    UtilityTool::ScenesUtility::LoadScene(TamberlyMode::Of(UtilityTool::ScenesUtility::GetActiveScene()).Game);
}

}  // namespace Tamberly
