/*
 * Encodes mono float samples to MP3 in memory through FFmpeg's libmp3lame encoder. The samples are
 * cut into frames of the size the opened encoder asks for, and after each frame Drain appends the
 * finished packets to the output. A last empty send flushes what the encoder still holds back. The
 * result is the bare run of packets with no container around it, and an empty vector on failure.
 */
#include "Tools/Content/Mp3Encoder.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

namespace Lumora::Content {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

struct CodecContextFree {
    // FFmpeg's free functions take the address of a pointer and null it; here that is the
    // deleter's own parameter.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Hands every packet the encoder has ready to `out`.
bool Drain(AVCodecContext* ctx, AVPacket* packet, std::vector<uint8_t>& out, std::string* error) {
    while (true) {
        const int r = avcodec_receive_packet(ctx, packet);
        // EAGAIN means the encoder wants more input, EOF that it has been flushed; both are a
        // normal end. Emptying it fully each time leaves it ready to accept the next frame.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) {
            if (error) *error = "MP3 encoding failed: " + AvError(r);
            return false;
        }
        out.insert(out.end(), packet->data, packet->data + packet->size);
        // The bytes are already copied, so the packet's buffer can be released before the next
        // round reuses it.
        av_packet_unref(packet);
    }
}

}  // namespace

std::vector<uint8_t> Mp3Encoder::Encode(std::span<const float> samples, int sampleRate, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
    if (!codec) {
        if (error) *error = "this FFmpeg build has no MP3 encoder (libmp3lame)";
        return {};
    }
    std::unique_ptr<AVCodecContext, CodecContextFree> ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = sampleRate;
    ctx->bit_rate = kBitRate;
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&ctx->ch_layout, 1);
    if (const int r = avcodec_open2(ctx.get(), codec, nullptr); r < 0) {
        if (error) *error = "cannot open the MP3 encoder: " + AvError(r);
        return {};
    }
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    // frame_size is known only once avcodec_open2 has succeeded, so the frame is set up after it.
    frame->nb_samples = ctx->frame_size;
    frame->format = ctx->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        if (error) *error = "cannot allocate an audio frame";
        return {};
    }
    std::vector<uint8_t> out;
    int64_t pts = 0;
    for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(ctx->frame_size)) {
        // The encoder may still hold a reference to the buffer from the previous round; this gives
        // the frame a fresh one if so. The data pointer can change, so `plane` is taken
        // afterwards.
        if (av_frame_make_writable(frame.get()) < 0) {
            if (error) *error = "cannot write an audio frame";
            return {};
        }
        auto* plane = reinterpret_cast<float*>(frame->data[0]);
        const size_t n = std::min(samples.size() - at, static_cast<size_t>(ctx->frame_size));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, plane);
        // Pads the last frame with silence: with a frame size of 1152, 2000 samples fill one
        // frame, then 848 samples and 304 zeros.
        std::fill(plane + n, plane + ctx->frame_size, 0.0f);
        frame->pts = pts;
        // Timestamps count samples, so each frame starts where the one before ended.
        pts += ctx->frame_size;
        if (const int r = avcodec_send_frame(ctx.get(), frame.get()); r < 0) {
            if (error) *error = "MP3 encoding failed: " + AvError(r);
            return {};
        }
        if (!Drain(ctx.get(), packet.get(), out, error)) return {};
    }
    // A null frame marks the end of input. The encoder then gives up its buffered audio, and Drain
    // runs until EOF; without this the end of the sound would be missing.
    avcodec_send_frame(ctx.get(), nullptr);
    if (!Drain(ctx.get(), packet.get(), out, error)) return {};
    return out;
}

}  // namespace Lumora::Content
