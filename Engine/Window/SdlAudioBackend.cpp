#include "Engine/Window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

namespace Engine {

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(int rate, int channels, int bufferFrames) {
    Close();
    _error.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    _audioInit = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The mixer resamples and folds channels itself, so any rate and channel count will do; the sample format
    // stays float so the callback writes the mix straight into SDL's buffer.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        _error = std::string("SDL audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    _rate = got.freq;
    _channels = got.channels;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (_device != 0) {
        // Waits for a running callback to return, so the mixer is not used after this.
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _audioInit = false;
}

void SdlAudioBackend::SetDevicePaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

int64_t SdlAudioBackend::FramesMixed() const {
    if (_device == 0) return _framesMixed;
    SDL_LockAudioDevice(_device);
    const int64_t n = _framesMixed;
    SDL_UnlockAudioDevice(_device);
    return n;
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int channels = backend->_channels > 0 ? backend->_channels : 1;
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    backend->Mix(reinterpret_cast<float*>(stream), frames, channels, backend->_rate);
    backend->_framesMixed += frames;
}

}  // namespace Engine
