#include "engine/render/internal/png_rgba8.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#ifdef HILLVEX_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine::png {

#ifdef HILLVEX_HAVE_LIBDEFLATE
namespace {

constexpr uint32_t kMaxSide = 16384;  ///< larger pictures are left to libpng

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Byte-wise arithmetic on four bytes at once (no carry from one byte into the next).
constexpr uint32_t kLow7 = 0x7f7f7f7fu, kHigh = 0x80808080u, kNoLow = 0xfefefefeu;
uint32_t AddBytes(uint32_t a, uint32_t b) {
    return ((a & kLow7) + (b & kLow7)) ^ ((a ^ b) & kHigh);
}
uint32_t AvgBytes(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & kNoLow) >> 1); }

uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// Undoes one row's filter: `src` the filtered bytes, `up` the row above (zeros for the
/// first), `dst` the row's pixels, which may start before `src` in the same buffer: each
/// byte is read before anything at or after its place is written. False for an unknown
/// filter type.
bool Unfilter(uint8_t type, const uint8_t* src, const uint8_t* up, uint8_t* dst, size_t w) {
    const size_t stride = w * 4;
    switch (type) {
        case 0:  // None (the rows may overlap: unfiltered in place)
            std::memmove(dst, src, stride);
            return true;
        case 1: {  // Sub: the pixel to the left
            uint32_t left = 0;
            for (size_t i = 0; i < stride; i += 4) {
                left = AddBytes(Load32(src + i), left);
                Store32(dst + i, left);
            }
            return true;
        }
        case 2:  // Up: the pixel above
            for (size_t i = 0; i < stride; i += 4)
                Store32(dst + i, AddBytes(Load32(src + i), Load32(up + i)));
            return true;
        case 3: {  // Average of left and above, rounded down
            uint32_t left = 0;
            for (size_t i = 0; i < stride; i += 4) {
                left = AddBytes(Load32(src + i), AvgBytes(left, Load32(up + i)));
                Store32(dst + i, left);
            }
            return true;
        }
        case 4:  // Paeth: whichever of left, above, above-left is nearest left + above - above-left
            for (size_t k = 0; k < 4; ++k) dst[k] = static_cast<uint8_t>(src[k] + up[k]);
            for (size_t i = 4; i < stride; i += 4)
                for (size_t k = i; k < i + 4; ++k)
                    dst[k] = static_cast<uint8_t>(src[k] + Paeth(dst[k - 4], up[k], up[k - 4]));
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Available() { return true; }

Picture DecodeRgba8(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return {};
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> idat;
    bool header = false, ended = false, idatDone = false;
    for (size_t at = 8; at < size && !ended;) {
        if (size - at < 12) return {};
        const uint32_t length = Be32(data + at);
        if (length > size - at - 12) return {};
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        if (libdeflate_crc32(0, type, length + 4) != Be32(body + length)) return {};
        const auto is = [type](const char* t) { return std::memcmp(type, t, 4) == 0; };
        if (!header) {
            // IHDR first: 8-bit RGBA (colour type 6), deflate, filter method 0, no interlace.
            if (!is("IHDR") || length != 13) return {};
            w = Be32(body);
            h = Be32(body + 4);
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return {};
            if (body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return {};
            header = true;
        } else if (is("IDAT")) {
            if (idatDone) return {};  // image data must be one run of chunks
            idat.insert(idat.end(), body, body + length);
        } else if (is("IEND")) {
            ended = true;
        } else {
            if (!idat.empty()) idatDone = true;
            // Only notes that change no pixel; anything else (a palette, gamma, colour
            // profiles) goes the ordinary way.
            if (!(is("tEXt") || is("zTXt") || is("iTXt") || is("tIME") || is("pHYs"))) return {};
        }
        at += size_t{length} + 12;
    }
    if (!ended || idat.empty()) return {};

    // The filtered rows are one byte longer than the pixel rows (their filter type): the
    // surface gets a few spare rows to inflate into, the rows are unfiltered in place (each
    // is written a little before where it was read) and the spare rows are then dropped.
    // One picture-sized buffer instead of two (a second one cost as much as inflating).
    const size_t stride = size_t{w} * 4;
    const size_t rawSize = (stride + 1) * h;
    const uint32_t spare = static_cast<uint32_t>((h + stride - 1) / stride);
    Picture out(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h + spare),
                                               32, SDL_PIXELFORMAT_RGBA32));
    if (out.empty()) return {};
    SDL_Surface* s = out.surface();
    if (static_cast<size_t>(s->pitch) != stride) return {};
    uint8_t* pixels = static_cast<uint8_t*>(s->pixels);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return {};
    size_t got = 0;
    const libdeflate_result r =
        libdeflate_zlib_decompress(inflater, idat.data(), idat.size(), pixels, rawSize, &got);
    libdeflate_free_decompressor(inflater);
    if (r != LIBDEFLATE_SUCCESS || got != rawSize) return {};

    const std::vector<uint8_t> zeros(stride, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = pixels + y * (stride + 1);
        uint8_t* dst = pixels + y * stride;
        const uint8_t* up = y == 0 ? zeros.data() : dst - stride;
        if (!Unfilter(row[0], row + 1, up, dst, w)) return {};
    }
    std::memset(pixels + h * stride, 0, spare * stride);
    s->h = static_cast<int>(h);
    SDL_SetClipRect(s, nullptr);
    return out;
}

#else

bool Available() { return false; }
Picture DecodeRgba8(const uint8_t*, size_t) { return {}; }

#endif

}  // namespace engine::png
