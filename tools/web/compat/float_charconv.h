#pragma once
// Float and double to_chars / from_chars for libc++ 13 (emscripten 3.1.6), which has only
// the integer ones. Same results as C++17's: to_chars gives the shortest text that reads
// back as the same value, in fixed or scientific notation, whichever is shorter (fixed on a
// tie); from_chars reads what to_chars writes and what "%g" prints, without a leading '+',
// whitespace or a hex prefix. Built on snprintf and strtof/strtod, which round correctly.
// The browser build's <charconv> (beside this file) puts them into std; the native tests
// compare them with the standard library's.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace hillvex_compat {

template <class T>
T ReadFloat(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
    static_assert(sizeof(T) == sizeof(float) || sizeof(T) == sizeof(double));
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    std::string out;
    if (std::signbit(value)) out = "-";
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += "0";
    } else {
        // The fewest significant digits that read back as the same value.
        char sci[48];
        for (int digits = 1; digits <= kMaxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (ReadFloat<T>(sci, nullptr) == value) break;
        }
        // sci is [-]d[.ddd]e±XX: split it into the digits and the decimal exponent.
        const char* p = sci + (sci[0] == '-' ? 1 : 0);
        std::string mantissa;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa += *p;
        const int exp = std::atoi(p + 1);
        // printf's %e is the scientific form to_chars writes.
        const std::string scientific = sci + (sci[0] == '-' ? 1 : 0);
        std::string fixed;
        const int n = static_cast<int>(mantissa.size());
        if (exp < 0) {
            fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + mantissa;
        } else if (exp + 1 >= n) {
            // A whole number: its exact digits, which are as short as the shortest digits
            // padded with zeros and nearer the value (as the standard asks).
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            fixed = whole;
        } else {
            fixed = mantissa.substr(0, static_cast<size_t>(exp + 1)) + "." +
                    mantissa.substr(static_cast<size_t>(exp + 1));
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    // strtof takes more than from_chars does: a '+', leading spaces, "0x" hex.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                       *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        last = p + 1;  // "0x1" reads as the 0 before the x, as from_chars does
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T v = ReadFloat<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace hillvex_compat
