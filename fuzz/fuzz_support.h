#pragma once
// Small helpers shared by the fuzz targets: a scratch folder per process and whole-file
// writes, so that targets feed their input through the same file readers the game uses.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

/// A folder of this process under the temporary folder, made once (and emptied then).
inline const std::string& Scratch() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        engine::Log::SetEcho(false);
        const fs::path p = fs::temp_directory_path() / ("hillvex-fuzz-" + std::to_string(getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        static std::string remove = p.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(remove, ec);
        });
        return p.string();
    }();
    return dir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
