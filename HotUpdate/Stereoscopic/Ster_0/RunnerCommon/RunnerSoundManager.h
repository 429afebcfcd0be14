#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

#include <algorithm>
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Felmoor {

// A runner's sounds: effects as one-shots on `soundSource`, one looping music clip on `musicSource`, with fades. A
// fade advances one step per frame on game time and never cancels another: two running at once both write the
// volume. The game's class adds its clip slots. With switch keys in the rules (the snake game) the two switches are
// stored, applied as mutes when the service starts and flipped by the toggles.
template <class Rules>
class RunnerSoundManager : public Engine::Component {
public:
    static constexpr bool kHasSwitches = Rules::kSoundKey != nullptr;

    Engine::Handle<Engine::AudioSource> soundSource;
    Engine::Handle<Engine::AudioSource> musicSource;

    void Start() override {
        if constexpr (kHasSwitches) {
            for (const char* key : {Rules::kSoundKey, Rules::kMusicKey}) {
                if (!Engine::Prefs::HasKey(key)) Engine::Prefs::SetInt(key, 1);
            }
            if (Engine::AudioSource* s = soundSource.Get()) s->SetMute(IsSoundOff());
            if (Engine::AudioSource* m = musicSource.Get()) m->SetMute(IsMusicOff());
        }
    }

    void PlayOne(const std::shared_ptr<Engine::AudioClip>& clip) {
        if (Engine::AudioSource* s = soundSource.Get(); s && clip) s->PlayOneShot(clip);
    }

    void PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float volumeUpTime) {
        Engine::AudioSource* m = musicSource.Get();
        if (!m || !clip) return;
        if constexpr (kHasSwitches) {
            if (IsMusicOff()) return;
        }
        m->SetClip(clip);
        m->SetLoop(true);
        m->SetVolume(0.0f);
        m->Play();
        StartCoroutine(CRFade(0.0f, kMusicVolume, volumeUpTime, End::Nothing, 0.0f));
    }

    void StopMusic(float volumeDownTime) {
        Engine::AudioSource* m = musicSource.Get();
        if (!m) return;
        const float from = m->Volume();
        if constexpr (Rules::kMusic == MusicStyle::CutThenFade) {
            m->Stop();
            StartCoroutine(CRFade(from, 0.0f, volumeDownTime, End::Nothing, 0.0f));
        } else {
            StartCoroutine(CRFade(from, 0.0f, volumeDownTime, End::Stop, 0.0f));
        }
    }

    // Snake game: at once (the time is not used). Highway game: fades to 0, pauses and puts the volume back.
    void PauseMusic(float volumeDownTime = 0.0f) {
        Engine::AudioSource* m = musicSource.Get();
        if (!m) return;
        if constexpr (Rules::kMusic == MusicStyle::CutThenFade) {
            m->Pause();
        } else {
            const float from = m->Volume();
            StartCoroutine(CRFade(from, 0.0f, volumeDownTime, End::Pause, from));
        }
    }

    void ResumeMusic(float volumeUpTime = 0.0f) {
        Engine::AudioSource* m = musicSource.Get();
        if (!m) return;
        m->UnPause();
        if constexpr (Rules::kMusic == MusicStyle::FadeThenAct) {
            m->SetVolume(0.0f);
            StartCoroutine(CRFade(0.0f, kMusicVolume, volumeUpTime, End::Nothing, 0.0f));
        }
    }

    bool IsSoundOff() const { return IsOff(Rules::kSoundKey); }
    bool IsMusicOff() const { return IsOff(Rules::kMusicKey); }
    void ToggleSound() { Flip(Rules::kSoundKey, soundSource.Get()); }
    void ToggleMusic() { Flip(Rules::kMusicKey, musicSource.Get()); }

private:
    enum class End { Nothing, Stop, Pause };

    static bool IsOff(const char* key) { return key && Engine::Prefs::GetInt(key, 1) == 0; }
    static void Flip(const char* key, Engine::AudioSource* source) {
        if (!key) return;
        const bool nowOn = IsOff(key);
        Engine::Prefs::SetInt(key, nowOn ? 1 : 0);
        if (source) source->SetMute(!nowOn);
    }

    Engine::Routine CRFade(float from, float to, float time, End end, float restore) {
        float elapsed = 0.0f;
        while (elapsed < time) {
            elapsed += Engine::Time::DeltaTime();
            const float w = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
            if (Engine::AudioSource* m = musicSource.Get()) m->SetVolume(from + (to - from) * w);
            co_await Engine::NextFrame();
        }
        Engine::AudioSource* m = musicSource.Get();
        if (!m) co_return;
        if (time <= 0.0f) m->SetVolume(to);
        if (end == End::Stop) m->Stop();
        if (end == End::Pause) {
            m->Pause();
            m->SetVolume(restore);
        }
    }
};

}  // namespace Felmoor
