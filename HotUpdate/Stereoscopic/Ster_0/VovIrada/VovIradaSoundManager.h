#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace TarnwickGames {

// The game's five one-shot sounds, each played over whatever already plays.
class VovIradaSoundManager : public Engine::Component {
public:
    struct Sound {
        std::shared_ptr<Engine::AudioClip> clip;
    };

    Engine::Handle<Engine::AudioSource> audioSource;
    Sound button, coin, gameOver, unlock, tick;

    void PlaySound(const Sound& sound);
    // Plays one of the scene's sounds when the hub and its sound manager are there.
    static void Play(Sound VovIradaSoundManager::*sound);
};

}  // namespace TarnwickGames
