/*
 * Keeps one process-wide pointer to the audio output; while it is unset, callers get the null
 * backend, and a static reset clears it.
 */
#include "Engine/Audio/AudioBackend.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/StaticReset.h"

namespace Engine {

namespace {
AudioBackend* g_current = nullptr;
StaticResetEntry s_reset([] { g_current = nullptr; });
}  // namespace

AudioBackend& AudioBackend::Current() {
    return g_current ? *g_current : NullAudioBackend::Default();
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_current = backend;
}

}  // namespace Engine
