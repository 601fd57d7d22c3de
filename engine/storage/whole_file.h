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

}  // namespace engine
