/*
 * Turns PNG or JPEG bytes into an RGBA texture whose rows run bottom to top, and writes a texture
 * back out as PNG. Decode picks the format from the leading bytes, hands the data to the libpng or
 * libjpeg path, and builds the texture only after that path reports success. Both paths check the
 * header's size before the pixel buffer is allocated. libjpeg reports errors here by a long jump,
 * so its part is split into a C-style core and a wrapper that deals in strings and vectors.
 */
#include "Engine/Assets/ImageDecoder.h"

#include "Engine/Core/Log.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace Engine {
namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The side limits are tested before the product, so the multiplication sees at most 8192 x 8192
// and cannot overflow even for header values near 2^32. The pixel limit then works on its own:
// 8192 x 4096 is exactly 33554432 and passes, 8192 x 4097 does not.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide &&
           width * height <= ImageDecoder::kMaxPixels;
}

std::string SizeError(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " is too large or empty (at most " +
           std::to_string(ImageDecoder::kMaxSide) + " pixels a side and " + std::to_string(ImageDecoder::kMaxPixels) +
           " pixels)";
}

// Each byte is widened to unsigned before the shift; as a promoted int, a first byte of 0x80 or
// more would be shifted into the sign bit. The bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// ---------------------------------------------------------------- PNG

bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
               std::string& error) {
    // The size from IHDR first, so an oversized picture is refused before libpng allocates anything.
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = "PNG data is truncated before its header ends";
        return false;
    }
    // The signature (8 bytes), chunk length (4) and chunk type (4) put the width at 16 and the
    // height at 20. With all 13 data bytes of IHDR and its 4-byte CRC that makes the 33 bytes
    // asked for above. Held as int64_t so that values from 2^31 up stay positive for SizeAllowed.
    const int64_t w = BigEndian32(bytes.data() + 16);
    const int64_t h = BigEndian32(bytes.data() + 20);
    if (!SizeAllowed(w, h)) {
        error = SizeError(w, h);
        return false;
    }

    // libpng stops once it has the pixels, so a file cut off after them would pass; the end chunk shows the
    // file arrived whole.
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (all.rfind("IEND") == std::string_view::npos) {
        error = "PNG data is truncated (no end chunk)";
        return false;
    }

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("PNG data is damaged or truncated (") + image.message + ")";
        return false;
    }
    // Asking for RGBA makes libpng convert palette, grey and 16-bit pictures itself. It must be
    // set before the size and stride macros below, which compute from image.format.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A negative stride stores the rows bottom-up, as Texture2D keeps them.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), stride, nullptr)) {
        error = std::string("PNG data is damaged or truncated (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- JPEG

struct JpegError {
    // Must stay the first member: libjpeg only knows the jpeg_error_mgr, and OnJpegError casts
    // that pointer back to the whole struct. JpegSource relies on the same layout.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegSource {
    jpeg_source_mgr mgr;
    bool truncated;
};

const JOCTET kFakeEoi[2] = {0xFF, JPEG_EOI};

// libjpeg requires that error_exit does not return. The text is formatted first, while cinfo is
// intact; the jump then lands in DecodeJpegRaw, which cleans up and reports Failed.
void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (damaged but readable data) stay out of stderr; truncation is caught by the source below.
void OnJpegMessage(j_common_ptr, int) {}

void JpegInitSource(j_decompress_ptr) {}

// Called only when the data ran out: the file is cut short. Feed an end marker so libjpeg stops cleanly.
boolean JpegFill(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    src->truncated = true;
    src->mgr.next_input_byte = kFakeEoi;
    src->mgr.bytes_in_buffer = 2;
    return TRUE;
}

// A skip past the end counts as truncation. With 10 bytes left, a count of 10 merely empties the
// buffer and the next read calls JpegFill, while a count of 11 goes to JpegFill at once.
void JpegSkip(j_decompress_ptr cinfo, long count) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    if (count <= 0) return;
    if (static_cast<size_t>(count) > src->mgr.bytes_in_buffer) {
        JpegFill(cinfo);
        return;
    }
    src->mgr.next_input_byte += count;
    src->mgr.bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegTerm(j_decompress_ptr) {}

// Adobe CMYK JPEGs store the inks inverted.
void CmykToRgba(uint8_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        uint8_t* p = row + x * 4;
        // With inverted inks 255 means no ink, so each colour is its stored value scaled by the
        // stored black: 200 with k = 128 gives 200 * 128 / 255 = 100. k is taken out before p[3]
        // becomes the opaque alpha.
        const unsigned k = p[3];
        p[0] = static_cast<uint8_t>(p[0] * k / 255);
        p[1] = static_cast<uint8_t>(p[1] * k / 255);
        p[2] = static_cast<uint8_t>(p[2] * k / 255);
        p[3] = 255;
    }
}

enum class JpegResult { Ok, Failed, TooLarge, Truncated };

// Plain C state only between setjmp and longjmp: nothing here has a destructor that the jump could skip.
// `alloc` is called once with the size to fill.
JpegResult DecodeJpegRaw(const uint8_t* data, size_t size, uint8_t* (*alloc)(void*, int, int), void* allocCtx,
                         int* width, int* height, char* message) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    JpegSource src;
    std::memset(&cinfo, 0, sizeof(cinfo));
    std::memset(&src, 0, sizeof(src));
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = OnJpegMessage;
    err.message[0] = '\0';
    // Armed before the first libjpeg call that can fail. It returns 0 now and non-zero when
    // OnJpegError jumps back from a call below; the message is copied out because err lives in
    // this frame.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return JpegResult::Failed;
    }
    jpeg_create_decompress(&cinfo);
    src.mgr.init_source = JpegInitSource;
    src.mgr.fill_input_buffer = JpegFill;
    src.mgr.skip_input_data = JpegSkip;
    src.mgr.resync_to_restart = jpeg_resync_to_restart;
    src.mgr.term_source = JpegTerm;
    src.mgr.next_input_byte = data;
    src.mgr.bytes_in_buffer = size;
    src.truncated = false;
    cinfo.src = &src.mgr;

    jpeg_read_header(&cinfo, TRUE);
    *width = static_cast<int>(cinfo.image_width);
    *height = static_cast<int>(cinfo.image_height);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::TooLarge;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB, so such files come out as CMYK and
    // CmykToRgba finishes the job. Both output forms take four bytes a pixel, so one buffer serves
    // and the conversion runs in place.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width);
    const int h = static_cast<int>(cinfo.output_height);
    uint8_t* pixels = alloc(allocCtx, w, h);
    // JpegFill never suspends the reader, so each pass delivers one row and moves output_scanline
    // on. With h = 480, scanline 0 goes to row 479 and scanline 479 to row 0.
    while (cinfo.output_scanline < cinfo.output_height) {
        // Rows arrive top first; Texture2D keeps them bottom first.
        JSAMPROW row = pixels + static_cast<size_t>(h - 1 - static_cast<int>(cinfo.output_scanline)) * w * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) CmykToRgba(row, w);
    }
    jpeg_finish_decompress(&cinfo);
    // Read after jpeg_finish_decompress, which still looks for the end marker and may itself be
    // the call that runs out of data.
    const bool truncated = src.truncated;
    jpeg_destroy_decompress(&cinfo);
    *width = w;
    *height = h;
    return truncated ? JpegResult::Truncated : JpegResult::Ok;
}

uint8_t* AllocInto(void* ctx, int w, int h) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    return out->data();
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
                std::string& error) {
    char message[JMSG_LENGTH_MAX] = {};
    int w = 0, h = 0;
    switch (DecodeJpegRaw(bytes.data(), bytes.size(), AllocInto, &rgba, &w, &h, message)) {
        case JpegResult::Ok:
            width = w;
            height = h;
            return true;
        case JpegResult::TooLarge:
            error = SizeError(w, h);
            return false;
        case JpegResult::Truncated:
            error = "JPEG data is truncated";
            return false;
        case JpegResult::Failed:
            break;
    }
    error = std::string("JPEG data is damaged or truncated (") + message + ")";
    return false;
}
}  // namespace

ImageFormat ImageDecoder::DetectFormat(const uint8_t* data, size_t size) {
    if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0) {
        return ImageFormat::Png;
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::shared_ptr<Texture2D> ImageDecoder::Decode(const std::vector<uint8_t>& bytes, std::string name,
                                                std::string* error) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string why;
    bool ok = false;
    switch (DetectFormat(bytes.data(), bytes.size())) {
        case ImageFormat::Png:
            ok = DecodePng(bytes, rgba, width, height, why);
            break;
        case ImageFormat::Jpeg:
            ok = DecodeJpeg(bytes, rgba, width, height, why);
            break;
        case ImageFormat::Unknown:
            why = bytes.empty() ? "no data" : "not a PNG or JPEG picture";
            break;
    }
    if (!ok) {
        std::string text = "image '" + name + "': " + why;
        if (error) {
            *error = std::move(text);
        } else {
            Log::Warning(text);
        }
        return nullptr;
    }
    auto texture = Texture2D::Create(width, height, std::move(name));
    texture->SetPixelData(std::move(rgba));
    // A decoded picture is drawn, not read: once on the GPU its pixels need not stay here as well.
    texture->ReleaseAfterUpload = true;
    // Cleared on success, so a string reused over several calls does not keep an earlier failure.
    if (error) error->clear();
    return texture;
}

std::vector<uint8_t> ImageDecoder::EncodePng(const Texture2D& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    // Bottom-up rows in memory; the file stores them top first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    const void* pixels = texture.PixelData().data();
    png_alloc_size_t size = 0;
    // The first pass only measures. In the second, size goes in as the buffer's capacity and comes
    // back as the bytes written, hence the final resize. A failure in either gives an empty
    // result.
    if (!png_image_write_get_memory_size(image, size, 0, pixels, stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) return {};
    out.resize(size);
    return out;
}

}  // namespace Engine
