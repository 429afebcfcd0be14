#pragma once

#include "Engine/Audio/DecodedAudio.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine {

class GrowingFile;

struct VideoInfo {
    int Width = 0;
    int Height = 0;
    // The video track's length (the container's when the track does not say).
    int64_t DurationUs = 0;
    double FrameRate = 0.0;
    int64_t FrameDurationUs = 0;
    bool HasAudio = false;
    std::string Codec;
};

struct VideoFrame {
    // Presentation time from the start of the track.
    int64_t PtsUs = 0;
    // Width * Height * 4 bytes, RGBA8, rows bottom to top like Texture2D.
    std::vector<uint8_t> Rgba;
};

// Reads the video track of a local MP4/MOV file frame by frame, as RGBA. Only the mov/mp4 demuxer is used (forced,
// nothing is probed), only the "file" protocol may be opened (so a file cannot pull in network or other
// protocols through references), and only H.264, HEVC and MPEG-4 video and AAC and MP3 sound are decoded.
// One decoder is used by one thread at a time.
class VideoDecoder {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxPixels = 4096LL * 2304;

    enum class Result { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // `path` is a plain file path. False and a reason for a missing, unreadable, damaged or unsupported file.
    bool Open(const std::string& path, std::string* error);
    // A file still being written (a download): reads wait for its bytes, so opening returns once the header and
    // the first packets are in (the file must carry its index before its data). A failed or stalled download
    // ends the open or the next frame with an error naming it; so does `stop`, at once.
    bool Open(std::shared_ptr<GrowingFile> source, std::stop_token stop, std::string* error);
    void Close();
    bool IsOpen() const { return _format != nullptr; }
    const VideoInfo& Info() const { return _info; }

    // The next frame in presentation order into `frame` (its buffer is reused when it has the right size).
    // End after the last frame; Error for damaged data and for a file that stops before its stated length.
    Result Next(VideoFrame& frame, std::string* error);
    // Like Next without the conversion to RGBA: the bare decode, for measuring.
    Result NextRaw(int64_t* ptsUs, std::string* error);
    // Moves to the key frame at or before `us`; the frames after it come next (some may lie before `us`).
    bool Seek(int64_t us, std::string* error);

    // The whole sound track of `path` as float PCM, at its own rate, down-mixed to at most two channels. False
    // with a reason when there is no track, it cannot be decoded, or it holds more than `maxSamples` samples.
    static bool DecodeAudioTrack(const std::string& path, int64_t maxSamples, DecodedAudio& out, std::string* error);

    // Where a sound track goes as it decodes: its format first (channels 1 or 2, rate, and its stated length in
    // frames or -1), then its samples, interleaved, in order. A false answer ends the decoding.
    struct AudioSink {
        std::function<bool(int channels, int rate, int64_t frames)> Format;
        std::function<bool(const float* samples, int64_t frames)> Samples;
    };
    // The sound track of a file still being written, decoded as it arrives, as DecodeAudioTrack decodes a file.
    // False with a reason when the track cannot be read to its end: also for a failed download, for `stop` and
    // for a sink that said no.
    static bool StreamAudioTrack(std::shared_ptr<GrowingFile> source, std::stop_token stop, const AudioSink& sink,
                                 std::string* error);

private:
    struct GrowingInput;

    static bool OpenGrowing(std::shared_ptr<GrowingFile> source, std::stop_token stop,
                            std::unique_ptr<GrowingInput>& input, AVFormatContext** format, std::string* error);
    static bool DecodeAudio(AVFormatContext* format, const GrowingInput* input, const AudioSink& sink,
                            std::string* error);
    bool SetUp(std::string* error);
    Result Receive(int64_t* ptsUs, std::string* error);
    bool Convert(VideoFrame& frame, std::string* error);
    std::string DamageText(int code) const;

    std::unique_ptr<GrowingInput> _input;  // the custom reader of a growing file; null for a plain file
    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _sws = nullptr;
    int _stream = -1;
    VideoInfo _info;
    int64_t _startPts = 0;
    double _timeBase = 0.0;  // seconds per stream tick
    bool _flushing = false;
    int64_t _lastPtsUs = -1;
};

}  // namespace Engine
