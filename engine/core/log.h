#pragma once
// The engine's debug log: every line goes into a ring buffer that tests read back.
// Warnings and errors are also echoed to stderr; debug lines only when the log is verbose
// (the game's --verbose), so a normal run's console shows what needs attention.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    static void Debug(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    /// The most recent lines, oldest first (at most kCapacity).
    static std::vector<std::string> Recent();
    /// True when a recent line contains `text`.
    static bool Contains(std::string_view text);
    static void Clear();
    /// Echo to stderr (on by default; tests and benchmarks may mute it).
    static void SetEcho(bool echo);
    /// Echo debug lines too, not only warnings and errors (off by default).
    static void SetVerbose(bool verbose);

    static constexpr size_t kCapacity = 2048;
};

/// Concatenates streamable values: Log::Debug(Str("File saved at: ", path)).
template <class... A>
std::string Str(const A&... parts) {
    std::ostringstream os;
    (os << ... << parts);
    return os.str();
}

}  // namespace engine
