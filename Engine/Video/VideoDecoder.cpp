/*
 * Decodes the picture track of an MP4-family file into RGBA frames with microsecond times, and its
 * sound track into float samples, through FFmpeg. The input is a finished file or one still being
 * downloaded; either way opening yields a format context, which SetUp prepares for pictures and
 * DecodeAudio reads for sound. Next and NextRaw both pull through Receive, which feeds packets to
 * the codec and tracks the last frame time; Seek resets that state. The sound functions use
 * contexts of their own and do not touch an open video.
 */
#include "Engine/Video/VideoDecoder.h"

#include "Engine/Core/GrowingFile.h"
#include "Engine/Video/FfmpegSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

// The mov demuxer answers to all of these names; nothing else may read the file.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2";
// These are decoder names, which FFmpeg checks whenever it opens a decoder, including while it
// probes the tracks. The codec id checks below cover the chosen track and allow a clearer message.
constexpr const char* kDecoders = "h264,hevc,mpeg4,aac,mp3,mp3float";

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool VideoCodecAllowed(AVCodecID id) {
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC || id == AV_CODEC_ID_MPEG4;
}

bool AudioCodecAllowed(AVCodecID id) {
    return id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_MP3;
}

void SetWhitelists(AVDictionary** options) {
    av_dict_set(options, "format_whitelist", kFormats, 0);
    av_dict_set(options, "codec_whitelist", kDecoders, 0);
}

// `*out` must come in null, since FFmpeg would take anything else for a context made in advance.
// On success the caller owns it and closes it with avformat_close_input; on failure it is null
// again.
bool OpenInput(const std::string& path, AVFormatContext** out, std::string* error) {
    Ffmpeg::QuietLibraryLog();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(error, "no video file at " + path);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    SetWhitelists(&options);
    const AVInputFormat* mov = av_find_input_format("mov");
    // "file:" keeps a path that happens to hold a colon from being read as some other protocol's URL.
    const std::string url = "file:" + path;
    int r = avformat_open_input(out, url.c_str(), mov, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the open worked.
    av_dict_free(&options);
    if (r < 0) return Fail(error, "cannot open the video (" + Ffmpeg::ErrorText(r) + ")");
    r = avformat_find_stream_info(*out, nullptr);
    if (r < 0) {
        avformat_close_input(out);
        return Fail(error, "cannot read the video's tracks (" + Ffmpeg::ErrorText(r) + ")");
    }
    return true;
}

// For example, 3003 ticks of 1/30000 s are 100100 microseconds.
int64_t ToMicros(int64_t ticks, AVRational timeBase) {
    return av_rescale_q(ticks, timeBase, AVRational{1, 1000000});
}

}  // namespace

// Reads a growing file through its own descriptor: a read past what has arrived waits for the writer.
struct VideoDecoder::GrowingInput {
    static constexpr int kBufferBytes = 64 * 1024;

    std::shared_ptr<GrowingFile> Source;
    std::stop_token Stop;
    int Fd = -1;
    // The read position is kept here and passed to pread, so the descriptor's own position plays
    // no part.
    int64_t Offset = 0;
    AVIOContext* Io = nullptr;
    std::string Error;  // why the last read failed, for the decoder's message

    ~GrowingInput() {
        if (Io) {
            // Freeing the context does not free its buffer. FFmpeg may also have swapped the
            // buffer for another, so the context's current pointer is the one to free.
            av_freep(&Io->buffer);
            avio_context_free(&Io);
        }
        if (Fd >= 0) ::close(Fd);
    }

    // FFmpeg's read callback. It blocks until the byte at Offset has arrived or the download ends,
    // fails, stalls or is stopped. FFmpeg passes on only the error code, so the reason is kept in
    // Error for the messages made later.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto& in = *static_cast<GrowingInput*>(opaque);
        switch (in.Source->WaitFor(in.Offset, in.Stop)) {
            case GrowingFile::Wait::Failed:
                in.Error = "the video's download failed: " + in.Source->Error();
                return AVERROR(EIO);
            case GrowingFile::Wait::Stalled:
                in.Error = "the video's download stalled";
                return AVERROR(ETIMEDOUT);
            case GrowingFile::Wait::Stopped:
                in.Error = "the video was closed";
                return AVERROR_EXIT;
            case GrowingFile::Wait::End:
                return AVERROR_EOF;
            case GrowingFile::Wait::Ready:
                break;
        }
        // Asks for no more than has arrived: at offset 90000 of 100000 bytes, a request for 65536
        // reads 10000. A short read is fine for FFmpeg, which calls again.
        const int64_t there = in.Source->Size() - in.Offset;
        const ssize_t n = ::pread(in.Fd, buffer, static_cast<size_t>(std::min<int64_t>(size, there)), in.Offset);
        if (n < 0) {
            in.Error = std::string("cannot read the video's download: ") + std::strerror(errno);
            return AVERROR(EIO);
        }
        // FFmpeg wants the end of the data as AVERROR_EOF, not as a count of zero.
        if (n == 0) return AVERROR_EOF;
        in.Offset += n;
        return static_cast<int>(n);
    }

    // FFmpeg's seek callback. It moves only Offset and never waits; the next Read does the
    // waiting.
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& in = *static_cast<GrowingInput*>(opaque);
        const bool complete = in.Source->Complete();
        // AVSEEK_SIZE asks for the total size and moves nothing. Before the download is complete
        // the size is unknown, which the error code tells FFmpeg.
        if (whence & AVSEEK_SIZE) return complete ? in.Source->Size() : AVERROR(ENOSYS);
        int64_t to = 0;
        // AVSEEK_FORCE is only a hint, so it is masked off to leave the plain SEEK_ value.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                to = offset;
                break;
            case SEEK_CUR:
                to = in.Offset + offset;
                break;
            case SEEK_END:
                // The end is not known before the download is done.
                if (!complete) return AVERROR(ENOSYS);
                to = in.Source->Size() + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        if (to < 0) return AVERROR(EINVAL);
        in.Offset = to;  // a read beyond what has arrived waits for it
        return to;
    }
};

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder() {
    Close();
}

// Also works on a half-opened decoder and may run twice, since each part is released only if
// present and left null.
void VideoDecoder::Close() {
    if (_sws) sws_freeContext(_sws);
    // sws_freeContext takes the pointer by value, so it is cleared by hand; the other free calls
    // clear theirs.
    _sws = nullptr;
    if (_frame) av_frame_free(&_frame);
    if (_packet) av_packet_free(&_packet);
    if (_codec) avcodec_free_context(&_codec);
    if (_format) avformat_close_input(&_format);
    _input.reset();  // after the format context, which may still read through it while closing
    _stream = -1;
    _info = VideoInfo();
    _flushing = false;
    // -1 stands for no frame delivered yet.
    _lastPtsUs = -1;
}

bool VideoDecoder::Open(const std::string& path, std::string* error) {
    // The previous video is dropped first, so a failed open leaves the decoder closed.
    Close();
    if (!OpenInput(path, &_format, error)) return false;
    return SetUp(error);
}

// Waits for the download to begin, opens it through a GrowingInput and parses the header. `input`
// must outlive `*format`, which reads through it, so callers close the format first. After a
// failure `*format` is null, but `input` may be set; its owner releases it.
bool VideoDecoder::OpenGrowing(std::shared_ptr<GrowingFile> source, std::stop_token stop,
                               std::unique_ptr<GrowingInput>& input, AVFormatContext** format, std::string* error) {
    Ffmpeg::QuietLibraryLog();
    if (!source) return Fail(error, "no video download");
    switch (source->WaitBegun(stop)) {
        case GrowingFile::Wait::Ready:
            break;
        case GrowingFile::Wait::Failed:
            return Fail(error, "the video's download failed: " + source->Error());
        case GrowingFile::Wait::Stopped:
            return Fail(error, "the video was closed");
        default:
            return Fail(error, "the video's download did not begin");
    }
    input = std::make_unique<GrowingInput>();
    input->Source = std::move(source);
    input->Stop = std::move(stop);
    input->Fd = ::open(input->Source->Path().c_str(), O_RDONLY | O_CLOEXEC);
    // Moved onto its cache name in the meantime: complete, and there under the name Finish gave.
    if (input->Fd < 0 && errno == ENOENT && input->Source->WaitFor(INT64_MAX, input->Stop) == GrowingFile::Wait::End) {
        // No file reaches offset INT64_MAX, so End means the download is over. The path is asked
        // for again because it may have changed since the first try.
        input->Fd = ::open(input->Source->Path().c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (input->Fd < 0) return Fail(error, "cannot open the video's download: " + std::string(std::strerror(errno)));
    // The buffer must come from av_malloc because FFmpeg may free or replace it.
    auto* buffer = static_cast<uint8_t*>(av_malloc(GrowingInput::kBufferBytes));
    // The 0 makes the context read-only, and input.get() comes back as the `opaque` argument of
    // Read and Seek. The GrowingInput must therefore stay at this address.
    input->Io = buffer ? avio_alloc_context(buffer, GrowingInput::kBufferBytes, 0, input.get(), &GrowingInput::Read,
                                            nullptr, &GrowingInput::Seek)
                       : nullptr;
    if (!input->Io) {
        // Without a context nothing else owns the buffer; av_free accepts null.
        av_free(buffer);
        return Fail(error, "cannot set up the video reader");
    }
    *format = avformat_alloc_context();
    if (!*format) return Fail(error, "cannot set up the video reader");
    // Read as a stream while the header is parsed: on a seekable input the demuxer would look past the media data
    // for more of the file's top-level boxes, and wait there for the end of the download.
    input->Io->seekable = 0;
    (*format)->pb = input->Io;
    (*format)->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    SetWhitelists(&options);
    // The file's index gives every track's parameters: reading on for seconds of packets to check them would wait
    // for that much of the download.
    av_dict_set(&options, "analyzeduration", "100000", 0);
    // The two limits are 0.1 s of track time, given in microseconds, and 64 KiB of data.
    av_dict_set(&options, "probesize", "65536", 0);
    int r = avformat_open_input(format, nullptr, av_find_input_format("mov"), &options);
    av_dict_free(&options);
    // On failure the format context is freed (and null) already.
    if (r < 0)
        return Fail(error,
                    input->Error.empty() ? "cannot open the video (" + Ffmpeg::ErrorText(r) + ")" : input->Error);
    // The header has been read, so jumps are allowed again; VideoDecoder::Seek depends on them.
    input->Io->seekable = AVIO_SEEKABLE_NORMAL;
    r = avformat_find_stream_info(*format, nullptr);
    if (r < 0) {
        avformat_close_input(format);
        // A reason noted by Read says more than FFmpeg's code, so it goes first.
        return Fail(error, input->Error.empty() ? "cannot read the video's tracks (" + Ffmpeg::ErrorText(r) + ")"
                                                : input->Error);
    }
    return true;
}

bool VideoDecoder::Open(std::shared_ptr<GrowingFile> source, std::stop_token stop, std::string* error) {
    Close();
    if (!OpenGrowing(std::move(source), std::move(stop), _input, &_format, error)) {
        // Releases the GrowingInput that a failed OpenGrowing may have left in _input.
        Close();
        return false;
    }
    return SetUp(error);
}

// Chooses the picture track, checks codec and size, then opens the codec and fills _info. Each
// failure closes the whole decoder, so later calls report that no video is open. The size is
// checked before the codec is opened, so an oversized picture is turned down early.
bool VideoDecoder::SetUp(std::string* error) {
    const AVCodec* codec = nullptr;
    _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (_stream < 0 || !codec) {
        Close();
        return Fail(error, "the file has no video track that can be decoded");
    }
    AVStream* st = _format->streams[_stream];
    if (!VideoCodecAllowed(st->codecpar->codec_id)) {
        std::string name = avcodec_get_name(st->codecpar->codec_id);
        Close();
        return Fail(error, "video codec " + name + " is not supported (H.264, HEVC or MPEG-4 only)");
    }
    const int w = st->codecpar->width;
    const int h = st->codecpar->height;
    // Widened before multiplying, because a product such as 65536 x 65536 does not fit in an int.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels) {
        Close();
        return Fail(error,
                    "the video size " + std::to_string(w) + " x " + std::to_string(h) + " is empty or too large");
    }
    for (unsigned i = 0; i < _format->nb_streams; ++i) {
        // The demuxer then skips the other tracks' packets.
        if (static_cast<int>(i) != _stream) _format->streams[i]->discard = AVDISCARD_ALL;
    }

    _codec = avcodec_alloc_context3(codec);
    if (!_codec || avcodec_parameters_to_context(_codec, st->codecpar) < 0) {
        Close();
        return Fail(error, "cannot set up the video decoder");
    }
    _codec->thread_count = 0;  // as many as the machine has
    // Frame threads hold a frame back per thread: from a download that is as many frames more to wait for.
    if (_input) _codec->thread_type = FF_THREAD_SLICE;
    int r = avcodec_open2(_codec, codec, nullptr);
    if (r < 0) {
        Close();
        return Fail(error, "cannot open the video decoder (" + Ffmpeg::ErrorText(r) + ")");
    }
    _frame = av_frame_alloc();
    _packet = av_packet_alloc();

    _timeBase = av_q2d(st->time_base);
    // Times count from the track's start. With a start of 1024 and ticks of 1/16384 s, a frame
    // stamped 9216 is at 8192 / 16384 s, or 500000 microseconds.
    _startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    _info.Width = w;
    _info.Height = h;
    _info.Codec = codec->name;
    const AVRational rate = av_guess_frame_rate(_format, st, nullptr);
    _info.FrameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    // A rate of 30000/1001 gives 33367. The floor of 1 keeps the duration above zero for extreme
    // rates.
    _info.FrameDurationUs = std::max<int64_t>(1, std::llround(1e6 / _info.FrameRate));
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        // The track's own length is preferred, since the container's also covers the other tracks.
        _info.DurationUs = ToMicros(st->duration, st->time_base);
    } else if (_format->duration != AV_NOPTS_VALUE && _format->duration > 0) {
        _info.DurationUs = _format->duration;  // AV_TIME_BASE is microseconds
    }
    _info.HasAudio = av_find_best_stream(_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    return true;
}

// Asks the codec for a frame first and reads another packet only when it wants input, as one
// packet need not yield exactly one frame. On Frame the picture stays in _frame for Next to
// convert or NextRaw to drop.
VideoDecoder::Result VideoDecoder::Receive(int64_t* ptsUs, std::string* error) {
    for (;;) {
        int r = avcodec_receive_frame(_codec, _frame);
        if (r == 0) {
            // A frame without a timestamp is placed one frame duration after the previous one.
            int64_t pts = _frame->best_effort_timestamp;
            int64_t us = pts != AV_NOPTS_VALUE ? std::llround(static_cast<double>(pts - _startPts) * _timeBase * 1e6)
                                               : _lastPtsUs + _info.FrameDurationUs;
            _lastPtsUs = us;
            *ptsUs = us;
            return Result::Frame;
        }
        if (r == AVERROR_EOF) {
            // The demuxer takes a file cut short for one that ends early; the stated length tells them apart.
            if (_info.DurationUs > 0 && _lastPtsUs + 2 * _info.FrameDurationUs < _info.DurationUs) {
                // Two frames of slack are allowed, as the last time marks a frame's start. In a 10
                // s video at 30 frames a second, a last frame at 4 s gives 4066666 < 10000000 and
                // is reported as 4000 ms of 10000 ms. The max turns the -1 of no frame into 0.
                Fail(error, "the video stops at " + std::to_string(std::max<int64_t>(0, _lastPtsUs) / 1000) +
                                " ms of its " + std::to_string(_info.DurationUs / 1000) +
                                " ms: the file is truncated or damaged");
                return Result::Error;
            }
            return Result::End;
        }
        if (r != AVERROR(EAGAIN)) {
            Fail(error, DamageText(r));
            return Result::Error;
        }
        // All input has been handed over, so a codec that still wants more has nothing left to
        // give.
        if (_flushing) return Result::End;
        r = av_read_frame(_format, _packet);
        if (r == AVERROR_EOF) {
            _flushing = true;
            // A null packet starts draining: the codec hands out the frames it holds back, then
            // reports AVERROR_EOF.
            avcodec_send_packet(_codec, nullptr);
            continue;
        }
        if (r < 0) {
            Fail(error, DamageText(r));
            return Result::Error;
        }
        if (_packet->stream_index != _stream) {
            av_packet_unref(_packet);
            continue;
        }
        r = avcodec_send_packet(_codec, _packet);
        // The codec keeps its own reference to the data, so the packet can be released at once for
        // the next read.
        av_packet_unref(_packet);
        if (r < 0 && r != AVERROR(EAGAIN)) {
            Fail(error, DamageText(r));
            return Result::Error;
        }
    }
}

// Tries the most specific cause first: the download's own reason, then the end of the file, then
// damage. It reads _input and _format, so it must run before Close.
std::string VideoDecoder::DamageText(int code) const {
    if (_input && !_input->Error.empty()) return _input->Error;
    // A frame cut off by the end of the file is what a partial download looks like.
    if (_format && _format->pb && avio_feof(_format->pb)) {
        return "the video file is truncated (" + Ffmpeg::ErrorText(code) + ")";
    }
    return "the video data is damaged (" + Ffmpeg::ErrorText(code) + ")";
}

bool VideoDecoder::Convert(VideoFrame& frame, std::string* error) {
    const int w = _info.Width;
    const int h = _info.Height;
    // The cached converter is rebuilt only when the frame's size or format changes. Output keeps
    // the size in _info, so a change in mid-stream is scaled to fit.
    _sws = sws_getCachedContext(_sws, _frame->width, _frame->height, static_cast<AVPixelFormat>(_frame->format), w, h,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!_sws) return Fail(error, "cannot convert the video's pixel format");
    const size_t stride = static_cast<size_t>(w) * 4;
    // A caller that passes the same VideoFrame again reuses its memory.
    if (frame.Rgba.size() != stride * static_cast<size_t>(h)) frame.Rgba.resize(stride * static_cast<size_t>(h));
    // A negative stride from the last row writes the picture bottom row first, as textures keep it.
    uint8_t* dst[4] = {frame.Rgba.data() + stride * static_cast<size_t>(h - 1), nullptr, nullptr, nullptr};
    // For a 4 x 3 picture the stride is 16, so rows are written at offsets 32, 16 and 0.
    int dstStride[4] = {-static_cast<int>(stride), 0, 0, 0};
    const int rows = sws_scale(_sws, _frame->data, _frame->linesize, 0, _frame->height, dst, dstStride);
    // Released before the result is checked, so a failed conversion does not hold on to the
    // picture.
    av_frame_unref(_frame);
    if (rows <= 0) return Fail(error, "cannot convert a video frame");
    return true;
}

// PtsUs is set only when a frame was decoded; at the end or on a decoding error `frame` is left as
// it was.
VideoDecoder::Result VideoDecoder::Next(VideoFrame& frame, std::string* error) {
    if (!_format) {
        Fail(error, "no video is open");
        return Result::Error;
    }
    int64_t pts = 0;
    Result r = Receive(&pts, error);
    if (r != Result::Frame) return r;
    frame.PtsUs = pts;
    return Convert(frame, error) ? Result::Frame : Result::Error;
}

// Moves on by one frame without the cost of conversion, for instance to reach an exact time after
// Seek.
VideoDecoder::Result VideoDecoder::NextRaw(int64_t* ptsUs, std::string* error) {
    if (!_format) {
        Fail(error, "no video is open");
        return Result::Error;
    }
    Result r = Receive(ptsUs, error);
    if (r == Result::Frame) av_frame_unref(_frame);
    return r;
}

// Lands on a key frame at or before `us`, so the next frames may be earlier than asked for and the
// caller has to skip them by their times.
bool VideoDecoder::Seek(int64_t us, std::string* error) {
    if (!_format) return Fail(error, "no video is open");
    // The reverse of the sum in Receive: 1.5 s with a start of 1024 and ticks of 1/16384 s is 1024
    // + 24576 = 25600. Rounding down keeps the target from passing the requested time.
    const int64_t ticks = _startPts + static_cast<int64_t>(std::floor(static_cast<double>(us) / 1e6 / _timeBase));
    int r = av_seek_frame(_format, _stream, ticks, AVSEEK_FLAG_BACKWARD);
    if (r < 0) return Fail(error, "cannot seek in the video (" + Ffmpeg::ErrorText(r) + ")");
    // Frames and references from the old position must go before new packets come in. Clearing
    // _flushing lets reading resume even after the end was reached.
    avcodec_flush_buffers(_codec);
    _flushing = false;
    _lastPtsUs = -1;
    return true;
}

// Holds the whole track in memory. maxSamples counts single floats over all channels, so 10 s of
// stereo at 48000 Hz needs 960000. On failure `out` is empty, never partly filled.
bool VideoDecoder::DecodeAudioTrack(const std::string& path, int64_t maxSamples, DecodedAudio& out,
                                    std::string* error) {
    out = DecodedAudio();
    AVFormatContext* format = nullptr;
    if (!OpenInput(path, &format, error)) return false;
    AudioSink sink;
    sink.Format = [&](int channels, int rate, int64_t) {
        out.channels = channels;
        out.frequency = rate;
        return true;
    };
    sink.Samples = [&](const float* samples, int64_t frames) {
        // out.channels is already set, because DecodeAudio calls Format before the first Samples.
        out.samples.insert(out.samples.end(), samples, samples + frames * out.channels);
        if (static_cast<int64_t>(out.samples.size()) <= maxSamples) return true;
        Fail(error, "the sound track is too long to hold in memory");
        return false;
    };
    const bool ok = DecodeAudio(format, nullptr, sink, error);
    avformat_close_input(&format);
    if (ok && out.samples.empty()) Fail(error, "the sound track holds no samples");
    if (!ok || out.samples.empty()) {
        out = DecodedAudio();
        return false;
    }
    return true;
}

// Hands the samples to the sink as the download arrives. It reads through its own GrowingInput, so
// its position is independent of a video decoder on the same source.
bool VideoDecoder::StreamAudioTrack(std::shared_ptr<GrowingFile> source, std::stop_token stop, const AudioSink& sink,
                                    std::string* error) {
    std::unique_ptr<GrowingInput> input;
    AVFormatContext* format = nullptr;
    if (!OpenGrowing(std::move(source), std::move(stop), input, &format, error)) return false;
    const bool ok = DecodeAudio(format, input.get(), sink, error);
    // Must come before `input` goes out of scope, as the context reads through it.
    avformat_close_input(&format);
    return ok;
}

// Sends the sink interleaved floats in one or two channels at the track's own rate. `input` is
// null for a finished file and otherwise supplies the download's error text. The caller keeps
// ownership of `format` and closes it.
bool VideoDecoder::DecodeAudio(AVFormatContext* format, const GrowingInput* input, const AudioSink& sink,
                               std::string* error) {
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // A sink that said no has given its own reason.
    bool refused = false;
    // Each exit goes through here. The free calls accept null, so it works at whatever step
    // decoding stopped.
    auto finish = [&](bool ok, std::string why) {
        swr_free(&swr);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (!ok && !refused) Fail(error, input && !input->Error.empty() ? input->Error : std::move(why));
        return ok;
    };

    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return finish(false, "the file has no sound track");
    AVStream* st = format->streams[stream];
    if (!AudioCodecAllowed(st->codecpar->codec_id)) {
        return finish(false, std::string("sound codec ") + avcodec_get_name(st->codecpar->codec_id) +
                                 " is not supported (AAC or MP3 only)");
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    }
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, st->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        return finish(false, "cannot open the sound decoder");
    }
    // Such a track gives only a channel count. The converter gets the usual layout for that
    // number, such as stereo for 2.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC && codec->ch_layout.nb_channels > 0) {
        const int n = codec->ch_layout.nb_channels;
        av_channel_layout_uninit(&codec->ch_layout);
        av_channel_layout_default(&codec->ch_layout, n);
    }
    const int inChannels = codec->ch_layout.nb_channels;
    const int rate = codec->sample_rate;
    if (inChannels <= 0 || rate <= 0) return finish(false, "the sound track has no channels or rate");
    // Mono stays mono, and a six-channel track is mixed down to two.
    const int channels = std::min(inChannels, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt, rate, 0,
                            nullptr) < 0 ||
        swr_init(swr) < 0) {
        return finish(false, "cannot convert the sound track");
    }
    // -1 tells the sink that the length is unknown. Otherwise it is in samples per channel: 10 s
    // at 48000 Hz gives 480000.
    int64_t frames = -1;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        frames = av_rescale_q(st->duration, st->time_base, AVRational{1, rate});
    } else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        frames = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, rate});
    }
    if (!sink.Format(channels, rate, frames)) {
        refused = true;
        return finish(false, {});
    }

    std::vector<float> chunk;
    // Converts one decoded block, or with null input fetches what the converter still holds. False
    // means either a conversion error or a sink that said no; `refused` tells them apart.
    auto convert = [&](const uint8_t** in, int inSamples) {
        // An upper bound, used to size the chunk; `got` is the real count per channel.
        const int room = swr_get_out_samples(swr, inSamples);
        if (room <= 0) return true;
        chunk.resize(static_cast<size_t>(room) * channels);
        uint8_t* dst = reinterpret_cast<uint8_t*>(chunk.data());
        const int got = swr_convert(swr, &dst, room, in, inSamples);
        if (got < 0) return false;
        if (got == 0 || sink.Samples(chunk.data(), got)) return true;
        refused = true;
        return false;
    };
    // Empties the codec after each packet. E2BIG is used here as a signal that convert failed; the
    // codec's own codes, normally EAGAIN or AVERROR_EOF, do not stop the callers.
    auto drain = [&]() -> int {
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r < 0) return r;
            bool ok = convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
            if (!ok) return AVERROR(E2BIG);
        }
    };
    for (;;) {
        int r = av_read_frame(format, packet);
        if (r == AVERROR_EOF) break;
        if (r < 0) return finish(false, "cannot read the sound track (" + Ffmpeg::ErrorText(r) + ")");
        if (packet->stream_index == stream) r = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        // A packet of invalid data is skipped, so the sound goes on after a damaged spot.
        if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) {
            return finish(false, "the sound track is damaged (" + Ffmpeg::ErrorText(r) + ")");
        }
        r = drain();
        if (r == AVERROR(E2BIG)) return finish(false, "cannot convert the sound track");
    }
    // The order matters: the null packet brings out the codec's last frames, which pass through
    // the converter, and only then is the converter emptied.
    avcodec_send_packet(codec, nullptr);
    if (drain() == AVERROR(E2BIG) || !convert(nullptr, 0)) return finish(false, "cannot convert the sound track");
    return finish(true, {});
}

}  // namespace Engine
