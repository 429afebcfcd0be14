#pragma once

#include "Engine/Audio/DecodedAudio.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine {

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

    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // `path` is a plain file path. False and a reason for a missing, unreadable, damaged or unsupported file.
    bool Open(const std::string& path, std::string* error);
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

private:
    Result Receive(int64_t* ptsUs, std::string* error);
    bool Convert(VideoFrame& frame, std::string* error);
    std::string DamageText(int code) const;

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
