#pragma once

#include <memory>

namespace Engine {
class AudioClip;
}

// One of the game's sounds and how many plays of it are counted as running.
struct Quorrel_Sound {
    std::shared_ptr<Engine::AudioClip> clip;
    int simultaneousPlayCount = 0;
};
