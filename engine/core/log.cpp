/*
 * Collects log lines from any thread in one bounded queue and optionally copies them to stderr.
 * Debug, Warning and Error all go through Write; one shared lock guards the queue and both echo
 * flags.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
// Audio and platform callbacks may log from their own threads, so the buffer is locked.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::string>& Lines() {
    static std::deque<std::string> lines;
    return lines;
}
bool g_echo = true;
bool g_verbose = false;

void Write(const char* level, std::string_view line) {
    std::lock_guard lock(LogMutex());
    // An empty level marks a debug line, which is stored without a prefix; the others keep theirs,
    // so Contains can also search for "warning: ".
    std::string text = level[0] ? std::string(level) + std::string(line) : std::string(line);
    if (g_echo && (level[0] || g_verbose)) std::fprintf(stderr, "%s\n", text.c_str());
    auto& lines = Lines();
    lines.push_back(std::move(text));
    // One line goes in per call, so dropping one is enough: the 2049th line pushes out the oldest.
    if (lines.size() > Log::kCapacity) lines.pop_front();
}
}  // namespace

void Log::Debug(std::string_view line) { Write("", line); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }

std::vector<std::string> Log::Recent() {
    std::lock_guard lock(LogMutex());
    return {Lines().begin(), Lines().end()};
}

bool Log::Contains(std::string_view text) {
    std::lock_guard lock(LogMutex());
    for (const auto& l : Lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    std::lock_guard lock(LogMutex());
    Lines().clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    g_echo = echo;
}

void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(LogMutex());
    g_verbose = verbose;
}

}  // namespace engine
