#include "Engine/Video/VideoEncoder.h"

#include "Engine/Video/FfmpegSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace Engine {
namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

struct VideoEncoder::State {
    Options options;
    std::string codecName;
    AVFormatContext* format = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVFrame* videoFrame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int64_t nextVideoPts = 0;
    int64_t nextAudioPts = 0;
    std::vector<float> pendingAudio;
    bool headerWritten = false;
    bool finished = false;

    ~State() {
        if (format && format->pb && headerWritten && !finished) av_write_trailer(format);
        if (format && format->pb) avio_closep(&format->pb);
        if (format) avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&videoFrame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        sws_freeContext(sws);
    }

    // Sends `frame` (null flushes) and writes every packet the encoder has ready.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string* error) {
        int r = avcodec_send_frame(codec, frame);
        if (r < 0) return Fail(error, "cannot encode (" + Ffmpeg::ErrorText(r) + ")");
        for (;;) {
            r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return Fail(error, "cannot encode (" + Ffmpeg::ErrorText(r) + ")");
            // A video packet without a duration makes the muxer end the track at the last frame's start, so
            // players drop that frame: each frame lasts one tick of the frame rate.
            if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return Fail(error, "cannot write the video file (" + Ffmpeg::ErrorText(r) + ")");
        }
    }

    bool EncodeAudioChunk(const float* samples, int count, std::string* error) {
        int r = av_frame_make_writable(audioFrame);
        if (r < 0) return Fail(error, "cannot encode sound (" + Ffmpeg::ErrorText(r) + ")");
        auto* dst = reinterpret_cast<float*>(audioFrame->data[0]);
        const int size = audioFrame->nb_samples;
        std::copy(samples, samples + count, dst);
        std::fill(dst + count, dst + size, 0.0f);
        audioFrame->pts = nextAudioPts;
        nextAudioPts += size;
        return Encode(audio, audioStream, audioFrame, error);
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

const std::string& VideoEncoder::CodecName() const {
    static const std::string none;
    return _state ? _state->codecName : none;
}

bool VideoEncoder::Open(const std::string& path, const Options& options, std::string* error) {
    Ffmpeg::QuietLibraryLog();
    _state = std::make_unique<State>();
    State& s = *_state;
    s.options = options;
    if (options.Width <= 0 || options.Height <= 0 || options.Width % 2 || options.Height % 2 ||
        options.FrameRate <= 0) {
        return Fail(error, "the video size must be even and the frame rate positive");
    }
    int r = avformat_alloc_output_context2(&s.format, nullptr, "mp4", path.c_str());
    if (r < 0 || !s.format) return Fail(error, "cannot set up an MP4 file (" + Ffmpeg::ErrorText(r) + ")");

    const AVCodec* codec = nullptr;
    if (!options.Codec.empty()) {
        codec = avcodec_find_encoder_by_name(options.Codec.c_str());
    } else {
        codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder_by_name("mpeg4");
    }
    if (!codec) return Fail(error, "no video encoder " + (options.Codec.empty() ? "for MP4" : options.Codec));
    s.codecName = codec->name;

    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.video = avcodec_alloc_context3(codec);
    if (!s.videoStream || !s.video) return Fail(error, "out of memory");
    s.video->width = options.Width;
    s.video->height = options.Height;
    s.video->time_base = AVRational{1, options.FrameRate};
    s.video->framerate = AVRational{options.FrameRate, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->gop_size = options.FrameRate;  // a key frame a second keeps seeks short
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (options.Deterministic) s.video->thread_count = 1;
    AVDictionary* codecOptions = nullptr;
    if (s.codecName == "libx264") {
        av_dict_set(&codecOptions, "crf", std::to_string(std::clamp(options.Quality, 0, 51)).c_str(), 0);
        av_dict_set(&codecOptions, "preset", "veryfast", 0);
        if (options.Deterministic) av_dict_set(&codecOptions, "threads", "1", 0);
    } else {
        s.video->flags |= AV_CODEC_FLAG_QSCALE;
        s.video->global_quality = FF_QP2LAMBDA * std::clamp(1 + options.Quality / 3, 1, 31);
    }
    r = avcodec_open2(s.video, codec, &codecOptions);
    av_dict_free(&codecOptions);
    if (r < 0) return Fail(error, "cannot open the video encoder (" + Ffmpeg::ErrorText(r) + ")");
    avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    s.videoStream->time_base = s.video->time_base;

    if (options.AudioRate > 0) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) return Fail(error, "no AAC encoder");
        s.audioStream = avformat_new_stream(s.format, nullptr);
        s.audio = avcodec_alloc_context3(aac);
        if (!s.audioStream || !s.audio) return Fail(error, "out of memory");
        s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        s.audio->sample_rate = options.AudioRate;
        av_channel_layout_default(&s.audio->ch_layout, 1);
        s.audio->bit_rate = 96000;
        s.audio->time_base = AVRational{1, options.AudioRate};
        if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        r = avcodec_open2(s.audio, aac, nullptr);
        if (r < 0) return Fail(error, "cannot open the sound encoder (" + Ffmpeg::ErrorText(r) + ")");
        avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
        s.audioStream->time_base = s.audio->time_base;
        s.audioFrame = av_frame_alloc();
        s.audioFrame->format = s.audio->sample_fmt;
        s.audioFrame->sample_rate = s.audio->sample_rate;
        s.audioFrame->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
        av_channel_layout_copy(&s.audioFrame->ch_layout, &s.audio->ch_layout);
        if (av_frame_get_buffer(s.audioFrame, 0) < 0) return Fail(error, "out of memory");
    }

    r = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return Fail(error, "cannot create " + path + " (" + Ffmpeg::ErrorText(r) + ")");
    AVDictionary* muxOptions = nullptr;
    if (options.FastStart) av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    r = avformat_write_header(s.format, &muxOptions);
    av_dict_free(&muxOptions);
    if (r < 0) return Fail(error, "cannot write the MP4 header (" + Ffmpeg::ErrorText(r) + ")");
    s.headerWritten = true;

    s.videoFrame = av_frame_alloc();
    s.videoFrame->format = AV_PIX_FMT_YUV420P;
    s.videoFrame->width = options.Width;
    s.videoFrame->height = options.Height;
    if (av_frame_get_buffer(s.videoFrame, 0) < 0) return Fail(error, "out of memory");
    s.sws = sws_getContext(options.Width, options.Height, AV_PIX_FMT_RGBA, options.Width, options.Height,
                           AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    s.packet = av_packet_alloc();
    if (!s.sws || !s.packet) return Fail(error, "out of memory");
    return true;
}

bool VideoEncoder::AddFrame(std::span<const uint8_t> rgba, std::string* error) {
    if (!_state || !_state->headerWritten || _state->finished) return Fail(error, "the encoder is not open");
    State& s = *_state;
    const int stride = s.options.Width * 4;
    if (rgba.size() != static_cast<size_t>(stride) * static_cast<size_t>(s.options.Height)) {
        return Fail(error, "a frame must hold width * height * 4 bytes");
    }
    int r = av_frame_make_writable(s.videoFrame);
    if (r < 0) return Fail(error, "cannot encode (" + Ffmpeg::ErrorText(r) + ")");
    // Bottom row first in memory: start from the last row and walk upwards.
    const uint8_t* src[4] = {rgba.data() + static_cast<size_t>(stride) * (s.options.Height - 1), nullptr, nullptr,
                             nullptr};
    const int srcStride[4] = {-stride, 0, 0, 0};
    sws_scale(s.sws, src, srcStride, 0, s.options.Height, s.videoFrame->data, s.videoFrame->linesize);
    s.videoFrame->pts = s.nextVideoPts++;
    return s.Encode(s.video, s.videoStream, s.videoFrame, error);
}

bool VideoEncoder::AddAudio(std::span<const float> samples, std::string* error) {
    if (!_state || !_state->headerWritten || _state->finished) return Fail(error, "the encoder is not open");
    State& s = *_state;
    if (!s.audio) return Fail(error, "the encoder was opened without sound");
    s.pendingAudio.insert(s.pendingAudio.end(), samples.begin(), samples.end());
    const size_t chunk = static_cast<size_t>(s.audioFrame->nb_samples);
    size_t used = 0;
    while (s.pendingAudio.size() - used >= chunk) {
        if (!s.EncodeAudioChunk(s.pendingAudio.data() + used, static_cast<int>(chunk), error)) return false;
        used += chunk;
    }
    s.pendingAudio.erase(s.pendingAudio.begin(), s.pendingAudio.begin() + static_cast<ptrdiff_t>(used));
    return true;
}

bool VideoEncoder::Finish(std::string* error) {
    if (!_state || !_state->headerWritten || _state->finished) return Fail(error, "the encoder is not open");
    State& s = *_state;
    if (s.audio) {
        if (!s.pendingAudio.empty() &&
            !s.EncodeAudioChunk(s.pendingAudio.data(), static_cast<int>(s.pendingAudio.size()), error)) {
            return false;
        }
        s.pendingAudio.clear();
        if (!s.Encode(s.audio, s.audioStream, nullptr, error)) return false;
    }
    if (!s.Encode(s.video, s.videoStream, nullptr, error)) return false;
    s.finished = true;
    int r = av_write_trailer(s.format);
    if (r < 0) return Fail(error, "cannot finish the MP4 file (" + Ffmpeg::ErrorText(r) + ")");
    r = avio_closep(&s.format->pb);
    if (r < 0) return Fail(error, "cannot close the MP4 file (" + Ffmpeg::ErrorText(r) + ")");
    return true;
}

}  // namespace Engine
