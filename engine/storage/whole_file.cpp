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
    FileReplacement file(path);
    file.Append(data);
    return file.Commit(error);
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    fs::path target(path_);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file sits next to the target so that rename() replaces it atomically
    // (a rename across file systems would copy).
    tmp_ = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(tmp_.data());
    if (fd_ < 0) why_ = Errno("cannot create a temporary file in " + folder.string());
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(tmp_.c_str());
    }
}

void FileReplacement::Append(std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0 && why_.empty()) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            why_ = Errno("cannot write " + tmp_);
        else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    written_ += data.size();
#ifdef __linux__
    // Start the device writing what is there while the rest is made, so that the sync at
    // the commit waits for less.
    constexpr off_t kFlushEvery = 512 * 1024;
    if (why_.empty() && static_cast<off_t>(written_) - flushed_ >= kFlushEvery) {
        ::sync_file_range(fd_, flushed_, static_cast<off_t>(written_) - flushed_,
                          SYNC_FILE_RANGE_WRITE);
        flushed_ = static_cast<off_t>(written_);
    }
#endif
}

bool FileReplacement::Commit(std::string* error) {
    namespace fs = std::filesystem;
    if (fd_ >= 0) {
        if (why_.empty() && ::fchmod(fd_, 0644) != 0)
            why_ = Errno("cannot set the mode of " + tmp_);
        // Sync before the rename, or a crash could leave the new name on empty contents.
        if (why_.empty() && ::fsync(fd_) != 0) why_ = Errno("cannot sync " + tmp_);
        if (::close(fd_) != 0 && why_.empty()) why_ = Errno("cannot close " + tmp_);
        fd_ = -1;
        if (why_.empty() && ::rename(tmp_.c_str(), path_.c_str()) != 0)
            why_ = Errno("cannot replace " + path_);
        if (!why_.empty()) ::unlink(tmp_.c_str());
    }
    if (!why_.empty()) {
        Log::Warning(Str("file not written: ", why_));
        return Fail(error, why_);
    }
    // The rename itself is durable once the folder is synced; failing that is not an error.
    fs::path target(path_);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
