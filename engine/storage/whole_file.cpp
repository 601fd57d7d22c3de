#include "engine/storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool WholeFile::Read(const std::string& path, std::string& out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, Errno("cannot open " + path));
    std::string data;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = Errno("cannot read " + path);
            ::close(fd);
            return Fail(error, why);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

bool WholeFile::Write(const std::string& path, std::string_view data, std::string* error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file sits next to the target so that rename() replaces it atomically
    // (a rename across file systems would copy).
    std::string tmp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::string why;
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        why = Errno("cannot create a temporary file in " + folder.string());
    } else {
        const char* p = data.data();
        size_t left = data.size();
        while (left > 0 && why.empty()) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                why = Errno("cannot write " + tmp);
            else {
                p += n;
                left -= static_cast<size_t>(n);
            }
        }
        if (why.empty() && ::fchmod(fd, 0644) != 0) why = Errno("cannot set the mode of " + tmp);
        // Sync before the rename, or a crash could leave the new name on empty contents.
        if (why.empty() && ::fsync(fd) != 0) why = Errno("cannot sync " + tmp);
        if (::close(fd) != 0 && why.empty()) why = Errno("cannot close " + tmp);
        if (why.empty() && ::rename(tmp.c_str(), path.c_str()) != 0)
            why = Errno("cannot replace " + path);
        if (!why.empty()) ::unlink(tmp.c_str());
    }
    if (!why.empty()) {
        Log::Warning(Str("file not written: ", why));
        return Fail(error, why);
    }
    // The rename itself is durable once the folder is synced; failing that is not an error.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
