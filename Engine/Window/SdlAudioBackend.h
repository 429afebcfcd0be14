#pragma once

#include "Engine/Audio/MixingAudioBackend.h"

#include <cstdint>
#include <string>

namespace Engine {

// Sound out through SDL's audio device. The mixer it inherits keeps the voice table the engine side edits; SDL's
// callback thread pulls mixed float frames from it. The device may give another rate or channel count than asked
// for; Rate() and Channels() say what it took. Open it (and make it AudioBackend::SetCurrent) before sounds play;
// reset the current backend before this one goes.
class SdlAudioBackend : public MixingAudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False with the reason in Error() (no audio device, no driver).
    bool Open(int rate = 44100, int channels = 2, int bufferFrames = 1024);
    void Close();
    bool IsOpen() const { return _device != 0; }
    const std::string& Error() const { return _error; }
    int Rate() const { return _rate; }
    int Channels() const { return _channels; }
    // Silences the device (the app went to the background) without touching the voices.
    void SetDevicePaused(bool paused);
    // Frames handed to the device so far.
    int64_t FramesMixed() const;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t _device = 0;
    bool _audioInit = false;
    int _rate = 0;
    int _channels = 0;
    std::string _error;
    // Written on the callback thread only, read under the device lock.
    int64_t _framesMixed = 0;
};

}  // namespace Engine
