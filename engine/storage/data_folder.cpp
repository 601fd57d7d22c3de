/*
 * Turns the command-line value, the environment or the account's home into one absolute folder
 * path that exists on return. Choose only picks a path by precedence; Resolve makes it absolute,
 * normalises it and creates the folder when missing. A failure is logged and comes back as an
 * empty string, which callers must test for.
 */
#include "engine/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Home() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    std::vector<char> buf(16384);
    // The strings of pw point into buf, so pw_dir is copied into the returned string before buf
    // goes away.
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_dir)
        return pw.pw_dir;
    return ".";
}

std::filesystem::path Choose(const std::string& cliValue) {
    if (!cliValue.empty()) return cliValue;
    if (std::string dir = Env("HILLVEX_DATA_DIR"); !dir.empty()) return dir;
    // An unset variable gives an empty path, which is not absolute, so it falls through too.
    if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "hillvex";
    return std::filesystem::path(Home()) / ".local" / "share" / "hillvex";
}

}  // namespace

std::string DataFolder::Resolve(const std::string& cliValue) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::absolute(Choose(cliValue), ec);
    if (ec) {
        Log::Error(
            Str("Data folder: cannot resolve ", Choose(cliValue).string(), ": ", ec.message()));
        return {};
    }
    dir = dir.lexically_normal();
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir)) {
            Log::Error(Str("Data folder: cannot create ", dir.string(), ": ",
                           ec ? ec.message() : std::string("not a folder")));
            return {};
        }
    }
    std::string out = dir.string();
    // lexically_normal keeps a trailing separator ("/a/b/" stays so); drop it.
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace engine
