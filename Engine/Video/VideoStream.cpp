/*
 * Decodes one video on a worker thread and hands its frames to the owner through a bounded queue.
 * Run opens the decoder, prepares the sound track, then loops: wait for room, decode one frame
 * without the lock, queue it under the lock. TakeDue drains the queue by time and wakes the worker
 * again. Seek empties the queue and leaves a request for the worker, so the decoder is touched by
 * that thread alone. _mutex guards the queue, the spare buffers, the state and the flags.
 */
#include "Engine/Video/VideoStream.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GrowingFile.h"

#include <future>
#include <utility>

namespace Engine {

VideoStream::VideoStream(Settings settings) : _settings(std::move(settings)) {
    _thread = std::thread([this] { Run(); });
}

VideoStream::~VideoStream() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _stop.request_stop();
    _workerWake.notify_all();
    _frameReady.notify_all();
    // The worker goes first because it is the thread that may assign _audioThread; once it is
    // joined, that member no longer changes.
    if (_thread.joinable()) _thread.join();
    if (_audioThread.joinable()) _audioThread.join();
}

VideoStream::State VideoStream::GetState() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

std::string VideoStream::Error() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _error;
}

// The caller holds _mutex. Once QueueFrames spares are kept, the buffer stays with the caller, who
// drops or overwrites it.
void VideoStream::Recycle(std::vector<uint8_t>&& buffer) {
    if (!buffer.empty() && _spare.size() < _settings.QueueFrames) _spare.push_back(std::move(buffer));
}

void VideoStream::Seek(int64_t us) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_state == State::Failed) return;
        for (VideoFrame& f : _queue) Recycle(std::move(f.Rgba));
        _queue.clear();
        _seekPending = true;
        _seekUs = us;
        _eof = false;
        // A frame being decoded at this moment carries the old number, so Run discards it instead
        // of queueing it after the clear.
        ++_generation;
    }
    _workerWake.notify_all();
}

bool VideoStream::TakeDue(int64_t us, bool wait, VideoFrame& out) {
    std::unique_lock<std::mutex> lock(_mutex);
    bool took = false;
    for (;;) {
        bool taken = false;
        // With frames at 0, 33000 and 66000 and us at 40000, the first is taken, then recycled
        // when the second replaces it; the third stays queued.
        while (!_seekPending && !_queue.empty() && _queue.front().PtsUs <= us) {
            if (took) Recycle(std::move(out.Rgba));
            out = std::move(_queue.front());
            _queue.pop_front();
            took = true;
            taken = true;
        }
        if (taken) _workerWake.notify_all();
        if (!wait || _quit || _state == State::Failed) break;
        // After the drain, a frame still queued lies past us, so the answer is settled; at the end
        // of the file no more will come.
        if (!_seekPending && (!_queue.empty() || _eof)) break;
        _waitingUs = us;
        _frameReady.wait(lock);
        _waitingUs = -1;
    }
    return took;
}

bool VideoStream::AtEnd() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _eof && !_seekPending && _queue.empty();
}

void VideoStream::StartAudioStream() {
    // The clip or the reason there is none, once the track's format is known.
    auto known = std::make_shared<std::promise<std::pair<std::shared_ptr<AudioClip>, std::string>>>();
    auto answer = known->get_future();
    _audioThread = std::thread([this, known] {
        // A promise takes one value and throws on a second, so this flag guards the replies below.
        bool answered = false;
        auto reply = [&](std::shared_ptr<AudioClip> clip, std::string why) {
            if (answered) return;  // after the format only the clip's filling goes on
            answered = true;
            known->set_value({std::move(clip), std::move(why)});
        };
        std::shared_ptr<AudioClip> clip;
        VideoDecoder::AudioSink sink;
        sink.Format = [&](int channels, int rate, int64_t frames) {
            std::string why;
            if (frames <= 0) {
                why = "the sound track states no length";
            } else if (frames * channels > _settings.MaxAudioSamples) {
                why = "the sound track is too long to hold in memory";
            } else if (!(clip = AudioClip::CreateFilling(_settings.Name, channels, rate, frames))) {
                why = "the sound track has an unusable format";
            }
            reply(clip, std::move(why));
            return clip != nullptr;
        };
        // Samples past the stated length are dropped: the mixer was given that length.
        sink.Samples = [&](const float* samples, int64_t frames) { return clip->Append(samples, frames); };
        std::string error;
        if (!VideoDecoder::StreamAudioTrack(_settings.Growing, _stop.get_token(), sink, &error)) {
            reply(nullptr, error.empty() ? "the sound track cannot be read" : error);
        }
        // Covers a track that ended without reporting a format: the worker blocks in answer.get()
        // until some reply is made. After an earlier reply this does nothing.
        reply(nullptr, "the sound track cannot be read");
    });
    auto [clip, why] = answer.get();
    _audio = std::move(clip);
    _audioProblem = std::move(why);
}

void VideoStream::Run() {
    VideoDecoder decoder;
    std::string error;
    auto fail = [this](std::string why) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _state = State::Failed;
            _error = std::move(why);
        }
        _frameReady.notify_all();
    };
    // A download that has already completed is opened by path like any other file.
    const bool growing = _settings.Growing && !_settings.Growing->Complete();
    if (!(growing ? decoder.Open(_settings.Growing, _stop.get_token(), &error) : decoder.Open(_settings.Path, &error)))
        return fail(error);
    // Written without the lock: the owner reads it after seeing Ready, which is set later under
    // the mutex.
    _info = decoder.Info();
    if (_settings.DecodeAudio && _info.HasAudio && growing) {
        StartAudioStream();
    } else if (_settings.DecodeAudio && _info.HasAudio) {
        DecodedAudio pcm;
        std::string why;
        if (VideoDecoder::DecodeAudioTrack(_settings.Path, _settings.MaxAudioSamples, pcm, &why)) {
            _audio = AudioClip::Create(_settings.Name, pcm.channels, pcm.frequency, std::move(pcm.samples));
            if (!_audio) _audioProblem = "the sound track has an unusable format";
        } else {
            _audioProblem = why;
        }
    }

    VideoFrame frame;
    int64_t skipBefore = -1;  // after a seek: frames that end at or before this are not queued
    for (;;) {
        uint64_t generation = 0;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _workerWake.wait(lock, [this] {
                return _quit || _seekPending ||
                       (!_eof && _state != State::Failed && _queue.size() < _settings.QueueFrames);
            });
            if (_quit || _state == State::Failed) return;
            if (_seekPending) {
                const int64_t target = _seekUs;
                _seekPending = false;
                // Released here because fail locks the same mutex, and so that the owner need not
                // wait for the decoder. A further Seek meanwhile sets _seekPending again and is
                // handled on the next pass.
                lock.unlock();
                if (!decoder.Seek(target, &error)) return fail(error);
                skipBefore = target;
                continue;
            }
            generation = _generation;
            if (frame.Rgba.empty() && !_spare.empty()) {
                frame.Rgba = std::move(_spare.back());
                _spare.pop_back();
            }
        }
        const VideoDecoder::Result result = decoder.Next(frame, &error);
        bool wake = true;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // A seek that came in while decoding makes this frame one of the old position's.
            if (generation != _generation || _quit) continue;
            if (result == VideoDecoder::Result::Error) {
                _state = State::Failed;
                _error = error;
            } else if (result == VideoDecoder::Result::End) {
                _eof = true;
                if (_state == State::Opening) {
                    _state = State::Failed;
                    _error = "the video has no frames";
                }
            } else if (skipBefore >= 0 && frame.PtsUs + _info.FrameDurationUs <= skipBefore) {
                // With a target of 100000 and a frame duration of 33333, the frame at 66666 ends
                // at 99999 and is skipped; the one at 99999 ends at 133332, covers the target and
                // is queued.
                continue;
            } else {
                skipBefore = -1;
                // A waiting TakeDue needs a frame past its time, or a queue about to fill (woken one frame early,
                // it drains while this thread decodes on instead of both sleeping); waking it for less costs a
                // thread switch per frame.
                wake = _state == State::Opening || _queue.size() + 2 >= _settings.QueueFrames ||
                       (_waitingUs >= 0 && frame.PtsUs > _waitingUs);
                _queue.push_back(std::move(frame));
                // Leaves the buffer empty, which is what makes the next pass pick up a spare one.
                frame = VideoFrame();
                if (_state == State::Opening) _state = State::Ready;
            }
        }
        if (wake) _frameReady.notify_all();
    }
}

}  // namespace Engine
