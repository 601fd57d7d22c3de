#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Sums of 1/60 s frames miss a whole second by ~1e-15; a clip is over within this.
constexpr double kEndTolerance = 1e-6;
}  // namespace

NullAudioBackend::NullAudioBackend(int voices)
    : voices_(static_cast<size_t>(std::max(voices, 1))) {}

void NullAudioBackend::Advance(Voice& v) {
    const double now = Time::realtimeSinceStartup;
    // Time::Reset (tests, fresh runs) may move real time back: restart the count there.
    const double elapsed = std::max(0.0, now - v.last);
    v.last = now;
    if (!v.active || v.paused) return;
    v.position += elapsed * std::max(0.f, v.params.pitch);
    const double length = v.clip ? v.clip->length() : 0;
    if (v.params.loop && length > 0) {
        if (v.position >= length - kEndTolerance) v.position = std::fmod(v.position, length);
        if (length - v.position <= kEndTolerance) v.position = 0;
    } else if (v.position >= length - kEndTolerance) {
        v.active = false;
        v.position = 0;
        v.clip.reset();
    }
}

void NullAudioBackend::Start(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& params,
                             double offset) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.clip = std::move(clip);
    v.params = params;
    v.position = std::max(0.0, offset);
    v.last = Time::realtimeSinceStartup;
    v.active = v.clip != nullptr;
    v.paused = false;
    Advance(v);  // an offset at or past the end is over at once
}

void NullAudioBackend::Set(int voice, const VoiceParams& params) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);  // the time so far ran at the old pitch
    v.params = params;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);
    v.paused = paused;
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.active = v.paused = false;
    v.position = 0;
    v.clip.reset();
}

bool NullAudioBackend::IsActive(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);
    return v.active;
}

bool NullAudioBackend::IsPlaying(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);
    return v.active && !v.paused;
}

double NullAudioBackend::Position(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);
    return v.position;
}

void NullAudioBackend::Seek(int voice, double seconds) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    Advance(v);
    if (!v.active) return;
    v.position = std::max(0.0, seconds);
    Advance(v);
}

}  // namespace engine
