/*
 * Turns WAV files or samples made in code into clips and hands out their samples. Load asks a
 * cache of paths as given, then one of resolved paths, and only then opens the file.
 * ReadPlainPcmHeader picks out files whose length can be told from the header, and their samples
 * wait for data(); the rest go through Decode at once. Both caches hold shared pointers, so a
 * cached clip lives at least until ClearCache. The caches take no lock; only the serial counter
 * and the one-time read in data() are guarded for threads.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Keyed by the resolved path as plain text, so two paths as asked for that resolve to the same
// string share one clip.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// The clip of each path as asked for, so that asking again looks at no file (a car's sound
// set asks for dozens of clips every time a car is made).
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& AskedCache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::string Resolve(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overload keeps a failed lookup from throwing; it then counts as "does not
    // exist". An absolute path is returned even when missing, so the later load error names the
    // path that was asked for.
    std::error_code ec;
    if (fs::exists(path, ec) || fs::path(path).is_absolute()) return path;
    return Application::AssetPath(path);
}

// Decodes with SDL and converts to signed 16-bit in machine order; false with `error` set.
bool Decode(const std::string& path, std::vector<int16_t>& out, int& channels, int& frequency,
            std::string& error) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the file stream itself, whether or not the load works. The sample
    // buffer is SDL's and has to go back through SDL_FreeWAV on each path below.
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    // The sample rate is kept; only the format and the channel count change. Mono stays mono, and
    // six channels become two.
    channels = spec.channels > 2 ? 2 : spec.channels;
    frequency = spec.freq;
    SDL_AudioCVT cvt;
    // Negative means SDL cannot convert, 0 that the samples already have the wanted form, 1 that
    // SDL_ConvertAudio must run.
    int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                   static_cast<Uint8>(channels), spec.freq);
    if (needed < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate result: len_mult
    // times the input. 1000 bytes of 8-bit sound need at least 2000 as 16-bit.
    std::vector<Uint8> work(static_cast<size_t>(length) * (needed ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t bytes = length;
    if (needed) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    // Whole frames only: a truncated file may end mid-frame.
    size_t frames = bytes / (sizeof(int16_t) * static_cast<size_t>(channels));
    // With 10 bytes of stereo, 10 / 4 gives 2 frames, so 4 samples (8 bytes) are kept and the last
    // 2 bytes dropped.
    out.resize(frames * static_cast<size_t>(channels));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

// Builds the value byte by byte, so it works at any alignment: 44 AC 00 00 (hex) gives 44100. The
// top byte is cast first because shifting it as an int could run into the sign bit.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Counts from 1 and is atomic, so clips made on different threads still get different serials.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

struct PlainPcm {
    int frames = 0, channels = 0, frequency = 0;
};

// True when `path` is a WAV file whose samples SDL hands over as they are stored: 16-bit
// PCM, mono or stereo, on a little-endian machine, the whole data chunk inside the file
// and inside the RIFF chunk. Anything else (other encodings, odd headers, a cut file) is
// left to SDL's full reading at Load, with its own checks and conversions.
bool ReadPlainPcmHeader(const std::string& path, PlainPcm& out) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = false;
    unsigned char head[12];
    // Stays -1 when the seek fails, which the size check below then rejects.
    long fileSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) fileSize = std::ftell(f);
    if (fileSize >= 12 && std::fseek(f, 0, SEEK_SET) == 0 && std::fread(head, 1, 12, f) == 12 &&
        std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        // The RIFF size field leaves out the first 8 bytes of the file, hence the 8 added back.
        const long riffEnd = 8 + static_cast<long>(Le32(head + 4));
        bool haveFormat = false;
        long at = 12;
        unsigned char chunk[8];
        while (at + 8 <= fileSize && std::fseek(f, at, SEEK_SET) == 0 &&
               std::fread(chunk, 1, 8, f) == 8) {
            const long size = static_cast<long>(Le32(chunk + 4));
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                // A second or short format chunk ends the scan with `ok` still false, which sends
                // the file to Decode.
                if (haveFormat || size < 16 || std::fread(fmt, 1, 16, f) != 16) break;
                const int tag = Le16(fmt), channels = Le16(fmt + 2), bits = Le16(fmt + 14);
                const uint32_t rate = Le32(fmt + 4);
                const int block = Le16(fmt + 12);
                if (tag != 1 || bits != 16 || channels < 1 || channels > 2 ||
                    block != 2 * channels || rate == 0 || rate > 1000000)
                    break;
                // Written before the data chunk is seen, so `out` may be half filled when the
                // function returns false; callers must use it only on true.
                out.channels = channels;
                out.frequency = static_cast<int>(rate);
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                const long end = at + 8 + size;
                // The format chunk has to come first, since the frame count needs its channels.
                // 400000 bytes of stereo give 400000 / 4 = 100000 frames.
                if (haveFormat && end <= fileSize && end <= riffEnd) {
                    out.frames = static_cast<int>(size / (2 * out.channels));
                    ok = true;
                }
                break;
            }
            // A 16-byte format chunk at 12 leads to the next chunk at 12 + 8 + 16 = 36.
            at += 8 + size + (size & 1);  // chunks of odd size carry a pad byte
        }
    }
    std::fclose(f);
    return ok;
}

}  // namespace

// For samples already in memory. `path_` stays empty, which tells data() there is nothing to read.
AudioClip::AudioClip(Key, std::string name, std::vector<int16_t> pcm, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(pcm)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency) {
    serial_ = NextSerial();
    // Drops an incomplete last frame: 7 stereo samples become 6, so 3 frames. data() then holds
    // exactly frames × channels values.
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int>(data_.size()) / channels_;
    length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

// For samples still on disk: the length comes from the header alone, and data() later fits
// whatever it reads to these frame and channel counts.
AudioClip::AudioClip(Key, std::string name, std::string path, int frames, int channels,
                     int frequency)
    : name_(std::move(name)),
      path_(std::move(path)),
      frames_(frames < 0 ? 0 : frames),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency) {
    serial_ = NextSerial();
    length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

// Reads the file on the first call only; call_once makes other threads wait until the samples are
// there. The clip's length was given out at Load, so the result is forced to that size: a shorter
// file is padded with zeros, a longer one cut.
const std::vector<int16_t>& AudioClip::data() const {
    std::call_once(read_, [this] {
        if (path_.empty()) return;
        std::vector<int16_t> samples;
        int channels = 0, frequency = 0;
        std::string error;
        const bool read = Decode(path_, samples, channels, frequency, error);
        if (!read || channels != channels_ || frequency != frequency_ ||
            samples.size() != static_cast<size_t>(frames_) * static_cast<size_t>(channels_))
            Log::Warning(Str("AudioClip: ", path_, " changed since it was loaded", read ? "" : ": ",
                             read ? "" : error, "; its length stays"));
        // Samples interleaved for another channel count would play garbled, so they are thrown
        // away and the resize below fills the clip with silence.
        if (!read || channels != channels_) samples.clear();
        samples.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
        data_ = std::move(samples);
    });
    return data_;
}

// Backends key their buffers on the serial, so this is the moment they can let go of what they
// made for the clip.
AudioClip::~AudioClip() { Audio::ClipDestroyed(serial_); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples,
                                             int channels, int frequency) {
    if (channels < 1 || channels > 2) {
        Log::Warning(Str("AudioClip ", name, ": ", channels, " channels; only 1 or 2 play"));
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels,
                                       frequency);
}

// A file that fails to decode is not remembered, so asking for it again tries the disk and logs
// again.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& asked = AskedCache();
    if (auto it = asked.find(path); it != asked.end()) return it->second;
    const std::string resolved = Resolve(path);
    auto& cache = Cache();
    // Reached when a known file is asked for by a new path; the new path is noted too, so next
    // time the first lookup finds it.
    if (auto it = cache.find(resolved); it != cache.end()) return asked[path] = it->second;

    // Only the header was read here. The clip keeps the resolved path, which data() opens later.
    if (PlainPcm pcm; ReadPlainPcmHeader(resolved, pcm)) {
        auto clip =
            std::make_shared<AudioClip>(Key{}, std::filesystem::path(resolved).stem().string(),
                                        resolved, pcm.frames, pcm.channels, pcm.frequency);
        cache.emplace(resolved, clip);
        return asked[path] = clip;
    }
    std::vector<int16_t> samples;
    int channels = 1, frequency = 0;
    std::string error;
    if (!Decode(resolved, samples, channels, frequency, error)) {
        Log::Warning(Str("AudioClip: cannot load ", resolved, ": ", error));
        return nullptr;
    }
    auto clip = Create(std::filesystem::path(resolved).stem().string(), std::move(samples),
                       channels, frequency);
    cache.emplace(resolved, clip);
    return asked[path] = clip;
}

// Both maps own the clips, so clearing just one would keep them alive and could still answer Load
// with the old ones.
void AudioClip::ClearCache() {
    Cache().clear();
    AskedCache().clear();
}

}  // namespace engine
