// The browser build's float and double to_chars / from_chars (tools/web/compat) against
// the standard library's: the same text for every kind of value, and the same reading of
// text.

#include "tools/web/compat/float_charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference side of the comparison. With no format given, to_chars writes the shortest text
// that reads back to the same value, choosing fixed or scientific by length: 100 gives "100", not
// "1e+02", while 1e7 gives "1e+07".
template <class T>
std::string Std(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars adds no terminating null, so the string is bounded by the returned end pointer.
    return ec == std::errc() ? std::string(buf, end) : "error";
}

// Mirrors Std with the same buffer size and error text, so a difference between the two strings
// comes from the converter alone.
template <class T>
std::string Ours(T v) {
    char buf[64];
    auto [end, ec] = hillvex_compat::FloatToChars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

// The values sit around the switch between fixed and scientific notation and at the ends of the
// float range, where a shortest-text writer is most likely to differ.
TEST(FloatToChars, WritesWhatTheStandardLibraryWrites) {
    const float cases[] = {0.f,
                           -0.f,
                           1.f,
                           -1.f,
                           0.1f,
                           12.5f,
                           1200.f,
                           1e10f,
                           1e-5f,
                           1e-4f,
                           123456.f,
                           1234567.f,
                           1e7f,
                           3.14159f,
                           2.5e-3f,
                           16777216.f,
                           0.3f,
                           100.f,
                           1e15f,
                           1e16f,
                           9.99e-6f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    // Comparing text also catches a lost sign on zero, since -0.f must give "-0".
    for (float v : cases) EXPECT_EQ(Ours(v), Std(v)) << "for " << v;
}

TEST(FloatToChars, MatchesOnRandomBitPatterns) {
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 rng(15);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // NaN texts are left out of this comparison; infinities and subnormals stay in.
        if (std::isnan(v)) continue;
        ASSERT_EQ(Ours(v), Std(v)) << "bits " << std::bit_cast<uint32_t>(v);
        ++checked;
    }
    // Guards against a loop that skips nearly everything. About 1 bit pattern in 256 is a NaN, so
    // roughly 780 of the 200000 are skipped and some 199200 remain.
    EXPECT_GT(checked, 190000);
}

TEST(FloatToChars, WritesDoublesAsTheStandardLibraryDoes) {
    const double cases[] = {0.0,
                            -0.0,
                            0.1,
                            1.0 / 3,
                            1e22,
                            1e23,
                            123456789012345678.0,
                            5e-324,
                            1.7976931348623157e308,
                            2.5,
                            1e-7,
                            1234.5678,
                            9007199254740993.0,
                            -std::numeric_limits<double>::infinity()};
    for (double v : cases) EXPECT_EQ(Ours(v), Std(v)) << "for " << v;
    // The 64-bit generator fills every bit of a double, sign and exponent included.
    std::mt19937_64 rng(17);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::bit_cast<double>(static_cast<uint64_t>(rng()));
        if (std::isnan(v)) continue;
        ASSERT_EQ(Ours(v), Std(v)) << "bits " << std::bit_cast<uint64_t>(v);
    }
    // Whole numbers of every size, where fixed notation needs the exact digits.
    for (int e = 0; e < 300; ++e) {
        // Scaling by a power of two is exact, so every value has the same significant bits as 1.1
        // and only the size changes. From e = 52 on, the result is certainly a whole number.
        const double v = std::ldexp(1.0, e) * 1.1;
        ASSERT_EQ(Ours(v), Std(v)) << "2^" << e << " * 1.1";
    }
}

// "12.5" needs four characters and the buffer holds three. As with std::to_chars, the error must
// come with ptr at the end of the buffer.
TEST(FloatToChars, ReportsATooSmallBuffer) {
    char buf[3];
    auto r = hillvex_compat::FloatToChars(buf, buf + sizeof buf, 12.5f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

// Covers full matches, partial matches, refused prefixes and values out of float range. For
// example, "1e" reads as 1 and stops before the `e`, while "+1" and " 1" are refused because
// from_chars accepts neither a plus sign nor leading space.
TEST(FloatFromChars, ReadsAsTheStandardLibraryReads) {
    const char* cases[] = {"12.5", "-0.1", "1e10", "1e-5", "0",     "-0",    "3.",
                           ".5",   "1e",   "+1",   " 1",   "abc",   "",      "-",
                           "0x1",  "1e40", "inf",  "-nan", "12.5x", "1.2.3", "7e-50"};
    for (const char* text : cases) {
        const std::string s = text;
        float a = -99.f, b = -99.f;
        auto ra = hillvex_compat::FloatFromChars(s.data(), s.data() + s.size(), a);
        auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ec, rb.ec) << "for '" << s << "'";
        // Offsets show how much text was consumed: for "12.5x" both readers must stop at 4.
        EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << "for '" << s << "'";
        // The values are compared only when the standard reader succeeds. "-nan" is checked for
        // error code and length but not for its bits.
        if (rb.ec == std::errc() && !std::isnan(b)) {
            // Comparing bits tells "-0" from "0", which == would treat as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b))
                << "for '" << s << "'";
        }
    }
}

TEST(FloatFromChars, ReadsDoublesAsTheStandardLibraryReads) {
    // 1e400 and 1e-400 lie beyond either end of the double range, while 4.9e-324 and
    // 1.7976931348623157e308 are its smallest and largest positive values.
    const char* cases[] = {"0.1",
                           "1e400",
                           "1e-400",
                           "-2.5e-3",
                           "123456789012345678901234567890",
                           "+1",
                           "x",
                           "4.9e-324",
                           "1.7976931348623157e308"};
    for (const char* text : cases) {
        const std::string s = text;
        double a = -99, b = -99;
        auto ra = hillvex_compat::FloatFromChars(s.data(), s.data() + s.size(), a);
        auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ec, rb.ec) << "for '" << s << "'";
        EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << "for '" << s << "'";
        if (rb.ec == std::errc()) {
            EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b))
                << "for '" << s << "'";
        }
    }
}

// Round trip through this library's own writer and reader: the shortest text must still carry
// enough digits to restore the exact bits, including those of -0, subnormals and infinities.
TEST(FloatFromChars, ReadsBackEveryWrittenFloat) {
    std::mt19937 rng(16);
    for (int i = 0; i < 20000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isnan(v)) continue;
        const std::string text = Ours(v);
        float back = 0;
        auto r = hillvex_compat::FloatFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << text;
    }
}

}  // namespace
