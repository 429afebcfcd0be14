#pragma once

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

// The sound rule of the 3D arcade games: each object plays its clips through its one audio source, and a clip asked
// for while the source still plays is set but not started, so a burst of events never stacks sounds.
//
//   ArcadeClip::Play(_source.Get(), hitSfx);
class ArcadeClip {
public:
    ArcadeClip() = delete;

    // Sets `clip` on `source` and starts it unless the source is already playing. Null source or clip: nothing.
    static void Play(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip);
};
