#pragma once
// Reading and writing a whole file at once. A write never leaves a half-written file:
// readers see either the old contents or the new ones, even if the process dies midway.

#include <string>
#include <string_view>

namespace engine {

class WholeFile {
  public:
    /// Reads every byte of `path` into `out`. False when it cannot be read; `error` (if
    /// given) then says why. Logs nothing: a missing file is often expected.
    static bool Read(const std::string& path, std::string& out, std::string* error = nullptr);

    /// Replaces `path` with `data`: writes a temporary file in the same folder, syncs it,
    /// renames it over `path` and syncs the folder. The folder must exist. On failure the
    /// old file is left as it was, the temporary file is removed, a warning is logged and
    /// `error` (if given) says why. The new file gets mode 0644.
    static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr);
};

/// WholeFile::Write for a text made in pieces: each piece goes to the temporary file as it
/// comes (a long text need not be held whole, and its writing overlaps the making of the
/// rest); Commit then syncs, renames and syncs the folder as Write does. Until Commit
/// succeeds the old file is left as it was; a replacement dropped without one removes its
/// temporary file.
class FileReplacement {
  public:
    /// Creates the temporary file next to `path` (the folder must exist).
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Adds `data` at the end. After a failure it does nothing more; Commit reports it.
    void Append(std::string_view data);
    /// Puts the new file in place of the old one. False when that or an earlier step failed:
    /// the old file is left as it was, a warning is logged and `error` (if given) says why.
    bool Commit(std::string* error = nullptr);

  private:
    std::string path_, tmp_, why_;
    int fd_ = -1;
    size_t written_ = 0;
    long long flushed_ = 0;
};

}  // namespace engine
