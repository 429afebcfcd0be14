#pragma once

#include <memory>

namespace Engine {
class AudioClip;
}

// One clip slot of the snake game's sound service.
struct B_S_SoundClip {
    std::shared_ptr<Engine::AudioClip> clip;
};
