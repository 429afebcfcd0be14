#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"

#include <vector>

namespace Engine {

class AudioSource;

// Advances every playing source once per frame, in the post-update phase (after the frame's destroys and scene load,
// before rendering), by the frame's unscaled time, and removes PlayClipAtPoint objects whose clip has ended.
//
// Each runtime has its own, which a source that starts playing installs (Runtime::AddSystem<AudioSystem>()), so
// nothing needs setting up.
class AudioSystem final : public EngineSystem {
public:
    // The current runtime's, installed when missing; null without a runtime.
    static AudioSystem* Current();
    // The current runtime's when it has one; nothing is installed.
    static AudioSystem* Installed();

    void PostUpdate() override;
    // One step of `realSeconds` (what PostUpdate does with the frame's unscaled time).
    void Advance(double realSeconds);

    // Called by sources when they start and when they stop everything.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // Listener volume or pause changed: every playing source pushes its state to the output again.
    void RefreshAll();
    size_t PlayingSources() const { return _sources.size(); }

private:
    std::vector<Handle<AudioSource>> _sources;
};

}  // namespace Engine
