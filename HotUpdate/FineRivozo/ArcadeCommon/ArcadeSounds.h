#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Scripts/View/SceneKit/SceneArt.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// A game's sound table: each slot of its sound manager, the clip's name in the content and the tone that stands in
// for it while the content has none. A slot is the clip itself or a sound holding one in `clip`.
//
//   const ArcadeSounds::Entry<Quorrel_SoundManager, Quorrel_Sound> kSounds[] = {
//       {&Quorrel_SoundManager::coin, "coin", 1320.0f}, ...};
//   ArcadeSounds::Fill(soundManager, art, kSounds);
class ArcadeSounds {
public:
    ArcadeSounds() = delete;

    template <class Manager, class Slot>
    struct Entry {
        Slot Manager::*Field;
        const char* Name;
        float Hz;
    };

    template <class Manager, class Slot, size_t N>
    static void Fill(Manager* manager, const SceneArt& art, const Entry<Manager, Slot> (&table)[N]) {
        for (const Entry<Manager, Slot>& s : table) {
            std::shared_ptr<Engine::AudioClip> clip = art.Sound(s.Name, s.Hz);
            if constexpr (std::is_same_v<Slot, std::shared_ptr<Engine::AudioClip>>)
                manager->*s.Field = std::move(clip);
            else
                (manager->*s.Field).clip = std::move(clip);
        }
    }
};
