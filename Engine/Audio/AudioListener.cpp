/*
 * Stores the global volume and pause, and tells the installed audio system to push a change to
 * sources that are already playing.
 */
#include "Engine/Audio/AudioListener.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/StaticReset.h"

#include <algorithm>

namespace Engine {

namespace {
float g_volume = 1.0f;
bool g_paused = false;
StaticResetEntry s_reset([] {
    g_volume = 1.0f;
    g_paused = false;
});
}  // namespace

float AudioListener::Volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == g_volume) return;
    g_volume = volume;
    // The new value is stored first because RefreshOutput reads it back; without an installed
    // system there is no source list to refresh.
    if (AudioSystem* system = AudioSystem::Installed()) system->RefreshAll();
}

bool AudioListener::Pause() {
    return g_paused;
}

void AudioListener::SetPause(bool paused) {
    if (paused == g_paused) return;
    g_paused = paused;
    if (AudioSystem* system = AudioSystem::Installed()) system->RefreshAll();
}

}  // namespace Engine
