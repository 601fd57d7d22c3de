/*
 * Streams 16-bit samples to disk behind a 44-byte header whose sizes are known only later. Open
 * writes the header with a data size of 0, Write appends samples and counts frames, and Flush
 * rewrites the header from that count. Close flushes before it closes the file.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// WAV is little-endian whatever the machine.
void Put(std::ofstream& f, uint32_t v, int bytes) {
    // Lowest byte first: 44100 (0xAC44) in 2 bytes goes out as 44 AC.
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool WavWriter::Open(const std::string& path, int channels, int frequency) {
    Close();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return false;
    channels_ = channels;
    frequency_ = frequency;
    frames_ = 0;
    Header(0);
    return static_cast<bool>(file_);
}

void WavWriter::Header(uint32_t dataBytes) {
    const uint32_t blockAlign = static_cast<uint32_t>(channels_) * 2;
    file_.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put(file_, 36 + dataBytes, 4);
    file_.write("WAVEfmt ", 8);
    Put(file_, 16, 4);  // fmt chunk size
    Put(file_, 1, 2);   // PCM
    Put(file_, static_cast<uint32_t>(channels_), 2);
    Put(file_, static_cast<uint32_t>(frequency_), 4);
    Put(file_, static_cast<uint32_t>(frequency_) * blockAlign, 4);
    Put(file_, blockAlign, 2);
    Put(file_, 16, 2);  // bits per sample
    file_.write("data", 4);
    Put(file_, dataBytes, 4);
}

void WavWriter::Write(const int16_t* samples, size_t frames) {
    if (!file_.is_open()) return;
    const size_t count = frames * static_cast<size_t>(channels_);
    for (size_t i = 0; i < count; ++i) Put(file_, static_cast<uint16_t>(samples[i]), 2);
    frames_ += frames;
}

void WavWriter::Flush() {
    if (!file_.is_open()) return;
    // A WAV file cannot say more than 4 GiB; longer recordings keep the maximum.
    const uint64_t bytes = frames_ * static_cast<uint64_t>(channels_) * 2;
    // Capped 36 below the 32-bit limit so that 36 + dataBytes in Header cannot wrap.
    const uint32_t data =
        static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max() - 36));
    // Header writes at the start of the file; without going back to this position the next Write
    // would overwrite samples.
    const auto end = file_.tellp();
    file_.seekp(0);
    Header(data);
    file_.seekp(end);
    file_.flush();
}

void WavWriter::Close() {
    if (!file_.is_open()) return;
    Flush();
    file_.close();
}

}  // namespace engine
