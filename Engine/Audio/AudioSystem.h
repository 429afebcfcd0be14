#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"

#include <vector>

namespace Engine {

class AudioSource;

// Advances every playing source once per frame, in the post-update phase (after the frame's destroys and scene load,
// before rendering), by the frame's unscaled time, and removes PlayClipAtPoint objects whose clip has ended.
//
// Installing: there is one process-wide instance, and a source that starts playing adds it to the current
// runtime (Runtime::AddSystem ignores repeats), so nothing needs setting up. Call Install() to add it up front,
// e.g. to fix its place among the systems.
class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Instance();
    static void Install(Runtime& runtime);

    void PostUpdate() override;
    // One step of `realSeconds` (what PostUpdate does with the frame's unscaled time).
    void Advance(double realSeconds);

    // Called by sources when they start and when they stop everything.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // Listener volume or pause changed: every playing source pushes its state to the output again.
    void RefreshAll();
    size_t PlayingSources() const { return _sources.size(); }
    void Reset() { _sources.clear(); }

private:
    std::vector<Handle<AudioSource>> _sources;
};

}  // namespace Engine
