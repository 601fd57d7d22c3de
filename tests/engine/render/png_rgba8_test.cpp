// The fast PNG reader gives exactly SDL_image's pixels for the pictures it takes, declines
// every damaged or other kind of file, and Picture::Load then reads those as before.

#include "engine/render/internal/png_rgba8.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/picture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, since the iterator of a failed stream
// already equals the end iterator.
Bytes ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates, so a short case leaves no tail of a longer one written before it. The stream
// closes on return, and the file is complete before a loader opens it.
void WriteBytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// Both pictures empty, or the same size and every pixel the same.
::testing::AssertionResult SamePixels(const Picture& a, SDL_Surface* b) {
    if (a.empty() || !b) {
        if (a.empty() && !b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "one of them is empty";
    }
    // RGBA32 names the byte order R, G, B, A in memory on any platform, so the bytes below compare
    // directly. The recursion goes one level deep; a failed conversion passes null and reports a
    // failure.
    if (b->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
        auto r = SamePixels(a, c);
        SDL_FreeSurface(c);
        return r;
    }
    if (a.width() != b->w || a.height() != b->h)
        return ::testing::AssertionFailure()
               << a.width() << "x" << a.height() << " against " << b->w << "x" << b->h;
    // Rows are compared one at a time because `pitch` may exceed four bytes per pixel, and padding
    // must not count as a difference.
    for (int y = 0; y < b->h; ++y)
        if (std::memcmp(a.Row(y), static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(b->w) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

/// The CRC the PNG chunks carry (ISO 3309), to make a damaged file whose CRCs still hold.
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // Bits go in lowest first. The bracket is all ones when the low bit is set and zero
        // otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

/// Offset of the first chunk of `type` (its length field), or 0.
size_t FindChunk(const Bytes& b, const char* type) {
    // Chunks start after the 8-byte signature, which is why 0 is free to mean "not found". Twelve
    // bytes is the smallest chunk: length, type and CRC with no data.
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t n = (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) |
                           (uint32_t{b[at + 2]} << 8) | b[at + 3];
        if (std::memcmp(&b[at + 4], type, 4) == 0) return at;
        // The length counts the data alone, so 12 is added for the other three fields: a 13-byte
        // header chunk at 8 leads to the next one at 33.
        at += size_t{n} + 12;
    }
    return 0;
}

// `chunk` is an offset as FindChunk gives it, and the whole chunk must lie within `b`. The CRC
// covers type and data but not the length, hence n + 4 bytes from chunk + 4; it is stored after
// the data, highest byte first.
void FixCrc(Bytes& b, size_t chunk) {
    const uint32_t n = (uint32_t{b[chunk]} << 24) | (uint32_t{b[chunk + 1]} << 16) |
                       (uint32_t{b[chunk + 2]} << 8) | b[chunk + 3];
    const uint32_t c = Crc32(&b[chunk + 4], n + 4);
    for (int k = 0; k < 4; ++k) b[chunk + 8 + n + k] = static_cast<uint8_t>(c >> (24 - 8 * k));
}

class PngReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's files,
        // which TearDown deletes.
        dir = fs::temp_directory_path() / ("hillvex_png_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Loads `p` both ways and checks they agree; returns whether the fast reader took it.
    bool LoadsLikeSdlImage(const fs::path& p) {
        const Bytes b = ReadBytes(p);
        const bool fast = !png::DecodeRgba8(b.data(), b.size()).empty();
        SDL_Surface* ref = IMG_Load(p.string().c_str());
        // Checked whether or not the fast reader took the file. When neither loader can read it,
        // both results are empty and that counts as agreement.
        EXPECT_TRUE(SamePixels(Picture::Load(p.string()), ref)) << p;
        // Load's result does not tell which reader made it, so the fast reader's own pixels are
        // compared as well.
        if (fast) {
            EXPECT_TRUE(SamePixels(png::DecodeRgba8(b.data(), b.size()), ref)) << p;
        }
        SDL_FreeSurface(ref);
        return fast;
    }

    fs::path dir;
};

TEST_F(PngReaderTest, PicturesOfEveryShapeReadAsSdlImageReadsThem) {
    if (!png::Available()) {
        GTEST_SKIP() << "built without libdeflate";
    }
    // libpng picks each row's filter by content: noise, smooth gradients, flat areas and
    // hard edges between them give every filter type; odd widths end rows mid-word.
    struct Case {
        int w, h;
        std::function<Rgba8(int, int)> pixel;
    };
    // A fixed seed gives the same pictures on each run. The state carries on from case to case, so
    // reordering the cases changes their noise.
    uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        return static_cast<uint8_t>(seed >> 24);
    };
    const std::vector<Case> cases = {
        // Taller than four times its width: read in place with many spare rows.
        {1, 100,
         [&](int, int y) {
             return Rgba8{noise(), static_cast<uint8_t>(y), 7, noise()};
         }},
        {1, 1,
         [](int, int) {
             return Rgba8{10, 20, 30, 40};
         }},
        {3, 5,
         [&](int, int) {
             return Rgba8{noise(), noise(), noise(), noise()};
         }},
        {257, 9,
         [](int x, int y) {
             return Rgba8{static_cast<uint8_t>(x), static_cast<uint8_t>(y * 20),
                          static_cast<uint8_t>(x ^ y), 255};
         }},
        {64, 64,
         [&](int x, int y) {
             // Squares of 16 pixels alternate: (0, 0) falls in a gradient square, (16, 0) in a
             // noisy one.
             if ((x / 16 + y / 16) % 2) return Rgba8{noise(), noise(), noise(), noise()};
             // The left half has alpha 0 but keeps its colours, so a reader that cleared or
             // premultiplied see-through pixels would fail.
             return Rgba8{static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), 90,
                          static_cast<uint8_t>(x < 32 ? 0 : 200)};
         }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Picture p(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) p.SetPixel(x, y, c.pixel(x, y));
        const fs::path f = dir / ("case" + std::to_string(i) + ".png");
        ASSERT_TRUE(p.SavePng(f.string()));
        EXPECT_TRUE(LoadsLikeSdlImage(f)) << "the fast reader declined case " << i;
        // Comparing with the source picture too catches the case where both readers agree on wrong
        // pixels.
        EXPECT_TRUE(SamePixels(Picture::Load(f.string()), p.surface())) << "case " << i;
    }
}

TEST_F(PngReaderTest, AtlasPagesReadAsSdlImageReadsThem) {
    if (!png::Available()) {
        GTEST_SKIP() << "built without libdeflate";
    }
    // The baked pages use all five row filters (the ui page has rows of each).
    for (const char* page : {"ui.png", "hud.png", "drivers.png"}) {
        const fs::path f = Application::AssetPath(std::string("art/atlases/") + page);
        ASSERT_TRUE(fs::exists(f)) << f;
        EXPECT_TRUE(LoadsLikeSdlImage(f)) << page;
    }
}

TEST_F(PngReaderTest, DamagedAndOtherKindsOfFilesGoTheOrdinaryWay) {
    Picture p(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            p.SetPixel(x, y,
                       {static_cast<uint8_t>(6 * x), static_cast<uint8_t>(8 * y), 77,
                        static_cast<uint8_t>(x + y)});
    const fs::path good = dir / "good.png";
    ASSERT_TRUE(p.SavePng(good.string()));
    const Bytes original = ReadBytes(good);
    const size_t idat = FindChunk(original, "IDAT");
    ASSERT_GT(idat, 0u);

    // An RGB picture without alpha, as another tool might write one.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    // The product passes 255 and wraps to a byte, which just varies the pattern.
    for (int i = 0; i < rgb->pitch * rgb->h; ++i) static_cast<uint8_t*>(rgb->pixels)[i] = i * 7;
    ASSERT_EQ(IMG_SavePNG(rgb, (dir / "rgb.png").string().c_str()), 0);
    SDL_FreeSurface(rgb);

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // The offsets are relative to the intact file. Cutting at idat + 30 leaves 22 bytes of image
    // data; dropping the last 12 bytes removes exactly the empty end chunk, with the image data
    // still whole.
    const std::vector<Case> cases = {
        {"a pixel byte changed (the chunk's CRC no longer holds)",
         [&](Bytes& b) { b[idat + 8 + 20] ^= 0x5a; }},
        {"a pixel byte changed, the CRC made to fit (the zlib checksum fails)",
         [&](Bytes& b) {
             // Eight bytes skip the chunk's length and type, and 20 more land inside the
             // compressed stream, past its two-byte header.
             b[idat + 8 + 20] ^= 0x5a;
             FixCrc(b, idat);
         }},
        {"cut off in the image data", [&](Bytes& b) { b.resize(idat + 30); }},
        {"cut off before the end chunk", [&](Bytes& b) { b.resize(b.size() - 12); }},
        {"not a PNG signature", [](Bytes& b) { b[1] = 'X'; }},
        {"16 bits per channel in the header, CRC fitted",
         [](Bytes& b) {
             // The bit depth sits at byte 24: signature 8, length and type 8, width and height 8.
             b[8 + 8 + 8] = 16;
             FixCrc(b, 8);
         }},
    };
    for (const Case& c : cases) {
        if (!c.damage) continue;
        // A fresh copy per case keeps damage from piling up and `idat` valid.
        Bytes b = original;
        c.damage(b);
        EXPECT_TRUE(png::DecodeRgba8(b.data(), b.size()).empty()) << c.name;
        const fs::path f = dir / "damaged.png";
        WriteBytes(f, b);
        // The return value is not needed, as the line above the write already checked the refusal;
        // the call is made for its own expectations.
        LoadsLikeSdlImage(f);
    }
    const Bytes rgbBytes = ReadBytes(dir / "rgb.png");
    EXPECT_TRUE(png::DecodeRgba8(rgbBytes.data(), rgbBytes.size()).empty());
    EXPECT_FALSE(LoadsLikeSdlImage(dir / "rgb.png"));
    // Agreement alone would also hold if both loads had failed, so this makes sure the declined
    // RGB file still yields a picture.
    EXPECT_FALSE(Picture::Load((dir / "rgb.png").string()).empty());
    EXPECT_TRUE(Picture::Load((dir / "missing.png").string()).empty());
}

}  // namespace
}  // namespace engine
