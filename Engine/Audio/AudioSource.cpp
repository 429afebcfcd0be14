/*
 * Drives one main voice and a list of one-shot voices, with play time counted here rather than
 * asked from the output. Play and PlayOneShot go through StartVoice, which opens the voice at the
 * current backend and registers the source with the audio system. The system's step then calls
 * Advance until it returns false, and Advance closes voices whose time has run out. The setters
 * for volume, mute, pitch, loop and time store the value first and then send it to live voices,
 * where id 0 means no main voice. Stop closes all voices, rewinds and unregisters.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Frame times are whole microseconds; sums of them may land a hair short of a clip's length.
constexpr double kEndSlack = 1e-9;
}  // namespace

// Voice ids, one-shots and play time stay at their defaults, because a copied id would let two
// sources stop or move the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _mute(other._mute),
      _playOnAwake(other._playOnAwake) {}

AudioSource::~AudioSource() {
    // Normally OnDestroy already did this; a source dropped without the runtime must not leave voices behind.
    if (_voice || !_oneShots.empty()) Stop();
}

// Ends only the main voice; one-shots hold their own clips and run on. A stopped source keeps its
// time, which Play sets to 0 if it lies past the new clip's end.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_playing) {
        StopMainVoice();
        _playing = false;
        _time = 0.0;
    }
    _clip = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource.") + what + ": the source on '" + Name() +
                     "' is disabled or inactive and cannot play");
        return false;
    }
    return true;
}

float AudioSource::EffectiveVolume(float scale) const {
    // The clamp comes before the listener factor: volume 0.8 with scale 2 gives 1.6, cut to 1, and
    // a listener at 0.5 makes it 0.5.
    return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f) * AudioListener::Volume();
}

Vector3 AudioSource::WorldPosition() const {
    Transform* t = GetTransform();
    return t ? t->Position() : Vector3::zero;
}

VoiceId AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, float scale, bool loop, bool oneShot,
                                double offset) {
    VoiceDesc d;
    d.clip = clip;
    d.sourceName = Name();
    d.volume = EffectiveVolume(scale);
    d.pitch = _pitch;
    d.loop = loop;
    d.oneShot = oneShot;
    d.position = WorldPosition();
    d.startOffset = offset;
    _lastPosition = d.position;
    AudioBackend& out = AudioBackend::Current();
    VoiceId id = out.Play(d);
    // A voice opened during a pause is held at once, so the output does not run ahead of the play
    // time, which stands still too.
    if (_paused || AudioListener::Pause()) out.SetPaused(id, true);
    if (AudioSystem* system = AudioSystem::Current()) system->Register(this);
    return id;
}

void AudioSource::StopMainVoice() {
    if (_voice) AudioBackend::Current().Stop(_voice);
    _voice = 0;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!_clip) {
        Log::Warning("AudioSource.Play: no clip on '" + Name() + "'");
        return;
    }
    if (_playing && _paused) {
        UnPause();
        return;
    }
    if (_playing) {
        StopMainVoice();
        _time = 0.0;
    }
    if (_time >= _clip->Length()) _time = 0.0;
    _playing = true;
    _voice = StartVoice(_clip, 1.0f, _loop, false, _time);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot: no clip given on '" + Name() + "'");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    VoiceId id = StartVoice(clip, volumeScale, false, true, 0.0);
    _oneShots.push_back(OneShot{id, std::move(clip), volumeScale, 0.0});
}

void AudioSource::Stop() {
    AudioBackend& out = AudioBackend::Current();
    StopMainVoice();
    for (auto& s : _oneShots) out.Stop(s.id);
    _oneShots.clear();
    _playing = false;
    _paused = false;
    _time = 0.0;
    // Uses Installed rather than Current, so that stopping never creates an audio system just to
    // leave it.
    if (AudioSystem* system = AudioSystem::Installed()) system->Unregister(this);
}

void AudioSource::Pause() {
    if (_paused || (!_playing && _oneShots.empty())) return;
    _paused = true;
    RefreshOutput();
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    RefreshOutput();
}

bool AudioSource::IsPlaying() const {
    return !_paused && (_playing || !_oneShots.empty());
}

void AudioSource::SetTime(float seconds) {
    const double len = _clip ? _clip->Length() : 0.0;
    _time = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (_voice) AudioBackend::Current().Seek(_voice, _time);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice) AudioBackend::Current().SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshOutput();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    RefreshOutput();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.0f, 3.0f);
    AudioBackend& out = AudioBackend::Current();
    if (_voice) out.SetPitch(_voice, _pitch);
    for (auto& s : _oneShots) out.SetPitch(s.id, _pitch);
}

void AudioSource::RefreshOutput() {
    AudioBackend& out = AudioBackend::Current();
    const bool held = _paused || AudioListener::Pause();
    if (_voice) {
        out.SetVolume(_voice, EffectiveVolume());
        out.SetPaused(_voice, held);
    }
    for (auto& s : _oneShots) {
        out.SetVolume(s.id, EffectiveVolume(s.scale));
        out.SetPaused(s.id, held);
    }
}

bool AudioSource::Advance(double realSeconds) {
    // Returning true keeps a paused source registered; false would drop it from the system, and
    // nothing would advance it after UnPause.
    if (_paused) return true;
    AudioBackend& out = AudioBackend::Current();
    const double step = realSeconds * _pitch;
    if (_playing) {
        const double len = _clip ? _clip->Length() : 0.0;
        _time += step;
        if (len <= 0.0 || _time >= len - kEndSlack) {
            // With length 2.0, a time of 1.99 and a step of 0.05 give 2.04, which loops to 0.04. A
            // time within the slack below 2.0 also counts as the end, but fmod leaves it as it is,
            // so the check after it sets 0.
            if (_loop && len > 0.0) {
                _time = std::fmod(_time, len);
                if (_time >= len - kEndSlack) _time = 0.0;
            } else {
                StopMainVoice();
                _playing = false;
                _time = 0.0;
            }
        }
    }
    for (size_t i = 0; i < _oneShots.size();) {
        OneShot& s = _oneShots[i];
        s.time += step;
        if (s.time >= s.clip->Length() - kEndSlack) {
            out.Stop(s.id);
            _oneShots.erase(_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (_playing || !_oneShots.empty()) {
        const Vector3 p = WorldPosition();
        if (p != _lastPosition) {
            _lastPosition = p;
            if (_voice) out.SetPosition(_voice, p);
            for (auto& s : _oneShots) out.SetPosition(s.id, p);
        }
        return true;
    }
    return false;
}

void AudioSource::Start() {
    if (_playOnAwake && _clip && !_playing) Play();
}

void AudioSource::OnDisable() {
    // The check leaves an idle source alone, so a time set with SetTime survives disabling; Stop
    // would rewind it.
    if (_playing || !_oneShots.empty()) Stop();
}

void AudioSource::OnDestroy() {
    if (_playing || !_oneShots.empty()) Stop();
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    // The position is set before Play because StartVoice reads it for the voice. Play on awake is
    // off so that Start cannot run the clip a second time, and the done flag makes the audio
    // system destroy the object once Advance returns false.
    go->GetTransform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->_playOnAwake = false;
    source->_destroyWhenDone = true;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    return source;
}

}  // namespace Engine
