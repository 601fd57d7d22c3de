#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::string Resolve(const std::string& path) {
    namespace fs = std::filesystem;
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
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    channels = spec.channels > 2 ? 2 : spec.channels;
    frequency = spec.freq;
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                   static_cast<Uint8>(channels), spec.freq);
    if (needed < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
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
    out.resize(frames * static_cast<size_t>(channels));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, std::vector<int16_t> pcm, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(pcm)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency) {
    static std::atomic<uint64_t> nextSerial{1};
    serial_ = nextSerial++;
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
    length_ = static_cast<float>(static_cast<double>(samples()) / frequency_);
}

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

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::string resolved = Resolve(path);
    auto& cache = Cache();
    if (auto it = cache.find(resolved); it != cache.end()) return it->second;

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
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
