/*
 * Keeps handles to the sources that have something playing and steps them with the frame's real
 * time. Sources add themselves through Register and leave through Unregister or when their Advance
 * returns false; AudioListener uses RefreshAll to make a changed volume or pause reach them.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

namespace Engine {

AudioSystem* AudioSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->AddSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Installed() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->System<AudioSystem>() : nullptr;
}

void AudioSystem::PostUpdate() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    Advance(static_cast<double>(rt->GetClock().frameRealDeltaUs) * 1e-6);
}

void AudioSystem::Advance(double realSeconds) {
    if (AudioListener::Pause()) return;
    // Index loop: a source that ends is removed in place; nothing here starts new sources.
    for (size_t i = 0; i < _sources.size();) {
        AudioSource* s = _sources[i].Get();
        if (s && s->Advance(realSeconds)) {
            ++i;
            continue;
        }
        _sources.erase(_sources.begin() + static_cast<std::ptrdiff_t>(i));
        // The pointer was copied out of the handle before the erase, so it can still be used here,
        // and the list no longer holds the entry when Destroy runs.
        if (s && s->DestroyWhenDone() && s->GetGameObject()) Destroy(s->GetGameObject());
    }
}

void AudioSystem::Register(AudioSource* source) {
    Handle<AudioSource> h(source);
    if (std::find(_sources.begin(), _sources.end(), h) == _sources.end()) _sources.push_back(h);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(_sources, Handle<AudioSource>(source));
}

void AudioSystem::RefreshAll() {
    for (auto& h : _sources) {
        if (AudioSource* s = h.Get()) s->RefreshOutput();
    }
}

}  // namespace Engine
