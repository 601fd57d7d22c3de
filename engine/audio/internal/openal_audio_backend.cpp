/*
 * Plays clips through OpenAL sources, one per voice, either on a real device or on a loopback
 * device whose output goes to a WAV file. Open and OpenRecorder both build the context and sources
 * through CreateContext. Start then turns a clip into an OpenAL buffer, made once per serial and
 * shared by the voices that play it. `sources_` and `playing_` run in parallel by voice number,
 * and `playing_` keeps each clip alive while its voice holds it. When recording, BeginFrame pulls
 * the mix out up to the current real time.
 */
#include "engine/audio/internal/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
// OpenAL Soft's loopback device, for recordings. The browser's OpenAL (emscripten's, on Web
// Audio) has none: there recordings are not offered (a desktop tool for tests anyway).
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
// Set only where the loopback functions exist; OpenRecorder and BeginFrame compile their calls to
// them on this condition.
#define HILLVEX_OPENAL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// On failure the half-built backend is destroyed on return, and its destructor closes whatever had
// been opened.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& device,
                                                             int maxVoices, std::string& error) {
    auto b = std::make_unique<OpenAlAudioBackend>(Key{});
    b->device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!b->device_) {
        error =
            device.empty() ? "no default audio device" : "cannot open device \"" + device + "\"";
        return nullptr;
    }
    if (!b->CreateContext(nullptr, maxVoices, error)) return nullptr;
    return b;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenRecorder(const std::string& wavPath,
                                                                     int frequency, int maxVoices,
                                                                     std::string& error) {
#ifndef HILLVEX_OPENAL_LOOPBACK
    (void)wavPath, (void)frequency, (void)maxVoices;
    error = "this OpenAL has no loopback device to record with";
    return nullptr;
#else
    auto b = std::make_unique<OpenAlAudioBackend>(Key{});
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    b->device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!b->device_) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    if (!alcIsRenderFormatSupportedSOFT(b->device_, frequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        error =
            "loopback device cannot render 16-bit stereo at " + std::to_string(frequency) + " Hz";
        return nullptr;
    }
    // Key and value pairs ended by a 0. They fix the mix format that BeginFrame later renders:
    // interleaved 16-bit stereo.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_SHORT_SOFT,
                              ALC_FREQUENCY,
                              frequency,
                              0};
    if (!b->CreateContext(attributes, maxVoices, error)) return nullptr;
    // Opened last, so a device or context that fails leaves the file at this path untouched.
    if (!b->wav_.Open(wavPath, 2, frequency)) {
        error = "cannot write " + wavPath;
        return nullptr;
    }
    b->recording_ = true;
    b->frequency_ = frequency;
    // Time zero of the recording; BeginFrame measures from here, so the file does not begin with
    // the time that passed before.
    b->recordStart_ = Time::realtimeSinceStartup;
    return b;
#endif
}

bool OpenAlAudioBackend::CreateContext(const int* attributes, int maxVoices, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "cannot create an OpenAL context";
        return false;
    }
    // Every sound is screen-wide: no distance fade, no panning by position.
    alDistanceModel(AL_NONE);
    ALCint mono = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
    // The device's own limit counts only when it reports one: 32 asked with 16 reported gives 16,
    // with 0 reported stays 32. At least one source is tried.
    const int wanted = std::max(1, std::min(maxVoices, mono > 0 ? mono : maxVoices));
    // Clears any older error, so the check in the loop speaks only of alGenSources.
    alGetError();
    for (int i = 0; i < wanted; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;  // the device has no more voices
        // Relative to the listener and at the origin, the source sits right on the ears, so mono
        // clips play centred.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        sources_.push_back(s);
    }
    if (sources_.empty()) {
        error = "OpenAL gave no sources";
        return false;
    }
    playing_.resize(sources_.size());
    return true;
}

// Order matters: the context must be current for the al calls, buffers can be deleted only after
// the sources let go of them, and the context has to go before its device. The checks on null let
// it clean up after an Open that failed halfway.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (context_) {
        alcMakeContextCurrent(context_);
        for (ALuint s : sources_) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!sources_.empty())
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        buffers_.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    wav_.Close();
}

// Returns 0 when OpenAL refuses the samples, and does not remember the failure. For a clip whose
// samples are still on disk, the first call here is what reads them, through data().
unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip.data().data(), static_cast<ALsizei>(clip.data().size() * sizeof(int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning(Str("Audio: OpenAL refused the samples of ", clip.name()));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.serial(), buffer);
    return buffer;
}

// Leaves the voice empty when the clip is null or has no buffer; Audio then sees it as not active.
void OpenAlAudioBackend::Start(int voice, std::shared_ptr<AudioClip> clip,
                               const VoiceParams& params, double offset) {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    alSourceStop(s);
    // Detached before the old clip is released below: that may destroy the clip, and its buffer
    // cannot be deleted while a source holds it.
    alSourcei(s, AL_BUFFER, 0);
    playing_[static_cast<size_t>(voice)].reset();
    if (!clip) return;
    const ALuint buffer = BufferFor(*clip);
    if (!buffer) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    // Gain, pitch and looping are set before playing, so the first samples are not heard with the
    // previous sound's settings.
    Set(voice, params);
    if (offset > 0) alSourcef(s, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(s);
    // Holds the clip for as long as the voice has its buffer, even if the caller drops it.
    playing_[static_cast<size_t>(voice)] = std::move(clip);
}

void OpenAlAudioBackend::Set(int voice, const VoiceParams& params) {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    alSourcef(s, AL_GAIN, std::clamp(params.gain, 0.f, 1.f));
    alSourcef(s, AL_PITCH, std::max(0.f, params.pitch));
    alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

// The state is checked because alSourcePlay on a playing source starts it over, and on a finished
// one would play it again. Only a paused source goes on from its place.
void OpenAlAudioBackend::SetPaused(int voice, bool paused) {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    const int state = State(voice);
    if (paused && state == AL_PLAYING) alSourcePause(s);
    if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

void OpenAlAudioBackend::Stop(int voice) {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    alSourceStop(s);
    // Detach before the clip may die: a buffer still attached cannot be deleted.
    alSourcei(s, AL_BUFFER, 0);
    playing_[static_cast<size_t>(voice)].reset();
}

int OpenAlAudioBackend::State(int voice) {
    // Stays "stopped" if the query fails, so such a voice counts as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlAudioBackend::IsActive(int voice) {
    const int state = State(voice);
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool OpenAlAudioBackend::IsPlaying(int voice) { return State(voice) == AL_PLAYING; }

double OpenAlAudioBackend::Position(int voice) {
    ALfloat seconds = 0;
    alGetSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::Seek(int voice, double seconds) {
    alSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET,
              static_cast<float>(std::max(0.0, seconds)));
}

void OpenAlAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, std::clamp(gain, 0.f, 1.f));
}

// A clip that was never played here has no buffer, and the call does nothing.
void OpenAlAudioBackend::ForgetClip(uint64_t serial) {
    auto it = buffers_.find(serial);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

void OpenAlAudioBackend::BeginFrame(double realtime) {
    if (!recording_) return;
    // Counted from the start of the recording rather than per frame, so rounding errors do not add
    // up. At 44100 Hz, 0.1 s after the start gives a target of 4410 frames.
    const auto target = static_cast<uint64_t>(
        std::llround(std::max(0.0, realtime - recordStart_) * static_cast<double>(frequency_)));
    constexpr uint64_t kChunk = 4096;  // frames per render call
    if (wav_.frames() >= target) return;
    // Renders only what is still owed, in chunks that bound the mix buffer: 4410 owed frames go
    // out as 4096 and then 314.
    while (wav_.frames() < target) {
        const uint64_t n = std::min(kChunk, target - wav_.frames());
        // Two samples per frame, left and right.
        mix_.resize(static_cast<size_t>(n) * 2);
#ifdef HILLVEX_OPENAL_LOOPBACK
        alcRenderSamplesSOFT(device_, mix_.data(), static_cast<ALCsizei>(n));
#endif
        wav_.Write(mix_.data(), static_cast<size_t>(n));
    }
    wav_.Flush();  // a run that is killed still leaves a playable file
}

}  // namespace engine
