#pragma once

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips at its object's position. Play time is kept here, on the engine clock: it advances with the
// unscaled frame time (audio keeps playing while the time scale is 0, as players expect of music) times the
// pitch, in the audio system's step at the end of each frame, and a clip that is not looping stops at its end.
//
// Play() restarts a playing source from the beginning, resumes a paused one, and starts a stopped one at Time()
// (0 unless SetTime was called). PlayOnAwake (on by default) plays the clip in the source's Start, i.e. the
// frame after it is first enabled, so a builder can set the clip after adding the component. Disabling or
// destroying the source stops it. IsPlaying() covers one-shots too and is false while paused.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (Instantiate) takes the settings, never the voices.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops what the source plays as its main clip.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    // Plays `clip` on top of whatever the source plays, once, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }

    // Seconds into the main clip.
    float Time() const { return static_cast<float>(_time); }
    // Seeks; clamped to the clip.
    void SetTime(float seconds);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // 0..3; also scales how fast Time() runs.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // What the output hears from this source right now (volume x listener volume, 0 when muted).
    float EffectiveVolume(float scale = 1.0f) const;
    // The output voice of the main clip; 0 when it is not playing.
    VoiceId CurrentVoice() const { return _voice; }

    // Plays `clip` once at `position` from a temporary object ("One shot audio") that is destroyed after the
    // clip ends. Returns its source (valid this frame), or nullptr without a clip.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The audio system's step: advances play time, ends finished voices, follows the object's position.
    // Returns whether anything still plays (paused counts as playing).
    bool Advance(double realSeconds);
    // Pushes volume and pause state to the output again (listener volume or pause changed).
    void RefreshOutput();
    bool DestroyWhenDone() const { return _destroyWhenDone; }

private:
    struct OneShot {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        float scale;
        double time;
    };

    VoiceId StartVoice(const std::shared_ptr<AudioClip>& clip, float scale, bool loop, bool oneShot, double offset);
    void StopMainVoice();
    Vector3 WorldPosition() const;
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;

    VoiceId _voice = 0;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    std::vector<OneShot> _oneShots;
    bool _destroyWhenDone = false;
    Vector3 _lastPosition;
};

}  // namespace Engine
