/*
 * Runs a video session: the dropdown's index becomes a content server URL that goes to the loader,
 * while a separate audio source plays the music. Starting swaps the menu for the game panel and
 * stores the choice for the next visit; the split-screen scene skips the menu and starts itself.
 * The settings handlers work directly on the player, and Restart also rewinds the music.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AIRGameController.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <array>

namespace {

bool SplitScreen() {
    return UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
}

}  // namespace

std::string AIRGameController::VideoUrl(int i) {
    static constexpr std::array<const char*, kVideos> kPaths{"/VideoPlayer/AfterimageRelaxation/StarrySky.mp4",
                                                             "/VideoPlayer/AfterimageRelaxation/BalloonVortex.mp4",
                                                             "/VideoPlayer/AfterimageRelaxation/UnderwaterWorld.mp4"};
    // An index outside 0 to 2 gives an empty URL, which SlectSkin takes as nothing to load.
    if (i < 0 || i >= kVideos) return {};
    return HttpsConfig::ResourceUrl2 + kPaths[static_cast<size_t>(i)];
}

void AIRGameController::Start() {
    // The dropdown keeps a stored value inside its options.
    if (Engine::Dropdown* dropdown = DropdownSkin.Get())
        dropdown->SetValueWithoutNotify(Engine::Prefs::GetInt(kVideoKey, 0));
    if (SplitScreen()) StartGame();
}

void AIRGameController::StartGame() {
    if (MainPanel) MainPanel->SetActive(false);
    if (GamePanel) GamePanel->SetActive(true);
    if (audioSource) audioSource->Play();
    const int chosen = DropdownSkin ? DropdownSkin->Value() : 0;
    // One load: the split-screen scene draws its random video before loading any.
    SlectSkin(SplitScreen() ? Engine::Random::RangeExclusive(0, kVideos) : chosen);
    // Stores the dropdown's index in split screen too, so the random draw does not replace the
    // remembered choice.
    Engine::Prefs::SetInt(kVideoKey, chosen);
}

void AIRGameController::SlectSkin(int i) {
    const std::string url = VideoUrl(i);
    if (url.empty()) return;
    if (::LoadVideoUrl* loader = LoadVideoUrl.Get()) loader->VideoLoading(kVideoName, url);
}

// Pauses the video alone; the music source is left as it is while the panel is open.
void AIRGameController::Setting() {
    if (videoPlayer) videoPlayer->Pause();
    if (SettingPanel) SettingPanel->SetActive(true);
}

void AIRGameController::Continue() {
    if (videoPlayer) videoPlayer->Play();
    if (SettingPanel) SettingPanel->SetActive(false);
}

void AIRGameController::Restart() {
    if (videoPlayer) {
        videoPlayer->Seek(0.0);
        videoPlayer->Play();
    }
    if (audioSource) {
        audioSource->SetTime(0.0f);
        audioSource->Play();
    }
    if (SettingPanel) SettingPanel->SetActive(false);
}

void AIRGameController::Home() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

// Acts on the listener, not on the music source, so the toggle is not limited to the music. A
// missing toggle counts as off.
void AIRGameController::ToggleMusic() {
    Engine::AudioListener::SetVolume(musicToggle && musicToggle->IsOn() ? 1.0f : 0.0f);
}
