#pragma once

#include "Engine/Video/VideoDecoder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class AudioClip;
class GrowingFile;

// One open video file decoded on its own worker thread into a small bounded queue of RGBA frames. The worker
// opens the file, decodes the sound track when asked, decodes the first frame and only then reports Ready; from
// there it keeps the queue full and waits. It touches no engine state, so it needs no main loop; the owner polls.
// The destructor stops and joins the worker: no thread outlives its stream.
class VideoStream {
public:
    enum class State { Opening, Ready, Failed };

    struct Settings {
        std::string Path;
        // A download still being written to Path: frames are read from it as it arrives, and the sound track
        // on a second thread into a filling clip, so both play while the rest comes.
        std::shared_ptr<GrowingFile> Growing;
        std::string Name;
        bool DecodeAudio = false;
        int64_t MaxAudioSamples = 0;
        size_t QueueFrames = 3;
    };

    explicit VideoStream(Settings settings);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    State GetState() const;
    // Why opening or a later decode failed (once Failed).
    std::string Error() const;
    // Fixed once Ready.
    const VideoInfo& Info() const { return _info; }
    // The sound track once Ready, or null with the reason it was left out (empty when none was asked for).
    const std::shared_ptr<AudioClip>& Audio() const { return _audio; }
    const std::string& AudioProblem() const { return _audioProblem; }

    // Drops what is queued; the next frames are those from `us` on (the first one covers `us`).
    void Seek(int64_t us);
    // Moves into `out` the newest queued frame whose time has come (PtsUs <= us); older due frames are dropped.
    // With `wait`, first waits until the decoder has a frame beyond `us`, has reached the end or has failed, so
    // the answer does not depend on how fast the worker runs. False when no frame was due.
    bool TakeDue(int64_t us, bool wait, VideoFrame& out);
    // The decoder reached the end and every frame was taken.
    bool AtEnd() const;

private:
    void Run();
    void Recycle(std::vector<uint8_t>&& buffer);
    // Starts decoding the growing file's sound track and waits until its format is known (or it failed).
    void StartAudioStream();

    const Settings _settings;
    mutable std::mutex _mutex;
    std::condition_variable _workerWake;
    std::condition_variable _frameReady;
    std::deque<VideoFrame> _queue;
    std::vector<std::vector<uint8_t>> _spare;  // buffers of dropped frames, reused by the worker
    State _state = State::Opening;
    std::string _error;
    bool _eof = false;
    bool _quit = false;
    bool _seekPending = false;
    int64_t _seekUs = 0;
    uint64_t _generation = 0;
    int64_t _waitingUs = -1;  // the time a blocked TakeDue waits for a frame past, else -1
    // Written by the worker before it reports Ready, read-only afterwards.
    VideoInfo _info;
    std::shared_ptr<AudioClip> _audio;
    std::string _audioProblem;
    // Ends every wait for the download when the stream goes, so closing never waits for the network.
    std::stop_source _stop;
    std::thread _thread;
    std::thread _audioThread;
};

}  // namespace Engine
