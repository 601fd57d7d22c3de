#pragma once
// Writes 16-bit PCM to a WAV file as it comes; the header's sizes are filled in on Close.

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or overwrites) `path`; false when it cannot be written.
    bool Open(const std::string& path, int channels, int frequency);
    /// Appends `frames` interleaved frames of `channels` samples.
    void Write(const int16_t* samples, size_t frames);
    /// Writes the sizes so far into the header and flushes: the file is a complete WAV
    /// from here on even if the process never gets to Close.
    void Flush();
    /// Flushes and closes.
    void Close();
    bool isOpen() const { return file_.is_open(); }
    /// Frames written so far.
    uint64_t frames() const { return frames_; }

  private:
    void Header(uint32_t dataBytes);

    std::ofstream file_;
    int channels_ = 2;
    int frequency_ = 44100;
    uint64_t frames_ = 0;
};

}  // namespace engine
