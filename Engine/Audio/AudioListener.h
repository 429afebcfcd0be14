#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

// The ear of the scene. The component marks where it sits (usually on the camera); the global volume and
// pause are process-wide and apply to every source, also to sources that are already playing.
class AudioListener : public Component {
public:
    // 0..1; 1 at start.
    static float Volume();
    static void SetVolume(float volume);
    // While paused, no source advances and every voice is held.
    static bool Pause();
    static void SetPause(bool paused);
};

}  // namespace Engine
