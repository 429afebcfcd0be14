/*
 * Produces audio files for the decoder tests in two ways. MakeWav assembles a WAV byte by byte
 * from a sample callback, so that expected values are known exactly. Encode runs a 440 Hz tone
 * through an FFmpeg encoder and muxer into a file at the given path, then returns that file's
 * bytes, or an empty vector on failure.
 */
#include "Tests/Engine/Audio/AudioFixtures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace AudioFixtures {

namespace {

// Appends the low 16 bits in little-endian order, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four bytes and never looks for a terminator, so a three-letter literal also
// contributes its zero.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// Pass 8 or 16 for bits: the sizes in the header follow bits, but every depth other than 8 is
// written as two bytes per sample. The callback receives the frame and channel index.
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, int frames,
                             const std::function<float(int, int)>& sample) {
    const uint32_t bytesPer = static_cast<uint32_t>(bits / 8);
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels) * bytesPer;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 36 + dataSize);
    PutTag(b, "WAVE");
    // An unknown chunk before "fmt " must be skipped.
    PutTag(b, "LIST");
    Put32(b, 3);
    PutTag(b, "abc");  // odd size plus its pad byte (the terminating zero)
    PutTag(b, "fmt ");
    Put32(b, 16);
    // Format 1 is uncompressed PCM.
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame below: 22050 Hz stereo at 16 bits gives 88200 and 4.
    Put32(b, static_cast<uint32_t>(rate * channels) * bytesPer);
    Put16(b, static_cast<uint32_t>(channels) * bytesPer);
    Put16(b, static_cast<uint32_t>(bits));
    PutTag(b, "data");
    Put32(b, dataSize);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Clamping keeps the scaled value within the integer range; without it a sample above
            // 1 would wrap around.
            const float v = std::clamp(sample(f, c), -1.0f, 1.0f);
            if (bits == 8) {
                // 8-bit WAV is unsigned with silence at 128: 0.5 becomes 64 + 128 = 192, and -1
                // becomes 1.
                b.push_back(static_cast<uint8_t>(std::lround(v * 127.0f) + 128));
            } else {
                Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
            }
        }
    }
    return b;
}

std::vector<uint8_t> Encode(const std::string& path, const char* container, const std::vector<const char*>& encoders,
                            int rate, int channels, double seconds) {
    const AVCodec* codec = nullptr;
    for (const char* name : encoders) {
        // The first encoder present in this FFmpeg build wins, so list the preferred one first.
        if ((codec = avcodec_find_encoder_by_name(name))) break;
    }
    if (!codec) return {};

    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, container, path.c_str()) < 0) return {};
    AVStream* stream = avformat_new_stream(fmt, nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    // The fill loop below writes one float plane per channel. An encoder that does not accept this
    // format fails to open, and the result is empty.
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    ctx->sample_rate = rate;
    ctx->bit_rate = 96000;
    av_channel_layout_default(&ctx->ch_layout, channels);
    ctx->time_base = AVRational{1, rate};
    // Some containers keep codec headers in the file header instead of the packets; the flag has
    // to be set before the encoder is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    std::vector<uint8_t> bytes;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Opening comes first because it fills in the frame size and extra data that the stream
    // parameters are copied from.
    bool ok = avcodec_open2(ctx, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
    stream->time_base = ctx->time_base;
    ok = ok && avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;

    auto drain = [&] {
        while (avcodec_receive_packet(ctx, packet) >= 0) {
            // Writing the header may replace the stream's time base, so timestamps are converted
            // from the encoder's 1/rate units.
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(fmt, packet);
        }
    };
    if (ok) {
        const int frameSize = ctx->frame_size > 0 ? ctx->frame_size : 1024;
        // Encoders without these flags need full frames to the end, so the last one is padded with
        // silence. With a frame size of 576 and 22050 samples, the 39th frame holds 162 real
        // samples and 414 zeros.
        const bool shortLast = codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
        const int64_t total = static_cast<int64_t>(seconds * rate);
        for (int64_t pos = 0; pos < total && ok;) {
            const int n = static_cast<int>(std::min<int64_t>(frameSize, total - pos));
            // Releases the previous buffer and resets the fields, which therefore have to be set
            // again before av_frame_get_buffer. A fresh buffer also avoids overwriting data the
            // encoder may still reference.
            av_frame_unref(frame);
            frame->nb_samples = shortLast ? n : frameSize;
            frame->format = ctx->sample_fmt;
            frame->sample_rate = rate;
            av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
            ok = av_frame_get_buffer(frame, 0) >= 0;
            for (int c = 0; ok && c < channels; ++c) {
                auto* plane = reinterpret_cast<float*>(frame->data[c]);
                for (int i = 0; i < frame->nb_samples; ++i) {
                    // The phase comes from the absolute position, so the tone continues without a
                    // jump at frame borders.
                    plane[i] = i < n ? 0.4f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                                                          static_cast<double>(pos + i) / rate))
                                     : 0.0f;
                }
            }
            frame->pts = pos;
            ok = ok && avcodec_send_frame(ctx, frame) >= 0;
            // Emptying the encoder after each frame keeps it ready to accept the next one.
            drain();
            pos += n;
        }
        // A null frame starts the flush; the second drain collects packets the encoder held back,
        // before the trailer closes the file.
        avcodec_send_frame(ctx, nullptr);
        drain();
        av_write_trailer(fmt);
    }
    // Closing flushes the output before it is read back below, and avformat_free_context would not
    // do it.
    if (fmt->pb) avio_closep(&fmt->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    avformat_free_context(fmt);
    // Checked only after the cleanup, so failed runs release the same objects.
    if (!ok) return {};
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace AudioFixtures
