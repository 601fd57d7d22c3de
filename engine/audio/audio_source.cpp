/*
 * Plays one main clip and a list of one-shots through voices borrowed from Audio, and keeps only
 * their handles. Setters store the value and push it to the held voices through Apply. A voice may
 * end or be stolen at any time, so state queries ask Audio about the handle, and finished
 * one-shots are swept out lazily by DropFinished.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

VoiceParams AudioSource::Settings(bool oneShot, float volumeScale) const {
    VoiceParams p;
    // Clamped after multiplying, so volume 2 at scale 0.25 gives 0.5, not 0.25.
    p.gain = mute_ ? 0.f : std::clamp(volume_ * volumeScale, 0.f, 1.f);
    p.pitch = std::max(0.f, pitch_);
    p.loop = loop_ && !oneShot;
    return p;
}

void AudioSource::Apply() {
    Audio::Set(voice_, Settings(false, 1));
    // Each one-shot keeps the scale it was started with, so a later volume change preserves the
    // balance between them.
    for (const OneShot& o : oneShots_) Audio::Set(o.voice, Settings(true, o.volumeScale));
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    Apply();
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    Apply();
}
void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Apply();
}
void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Apply();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(Str("AudioSource on ", gameObject().name, ": ", what,
                     " while disabled or inactive does nothing"));
    return false;
}

// Const because isPlaying calls it; the list is mutable for that reason.
void AudioSource::DropFinished() const {
    std::erase_if(oneShots_, [](const OneShot& o) { return !Audio::IsActive(o.voice); });
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    // Gives the old voice back first, so a restart does not hold two voices.
    Audio::Stop(voice_);
    voice_ = Audio::StartVoice(id(), false, clip, Settings(false, 1));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    // Sweeping before each new one-shot keeps the list from growing with sounds that have ended.
    DropFinished();
    VoiceHandle h = Audio::StartVoice(id(), true, std::move(oneShot), Settings(true, volumeScale));
    if (h.valid()) oneShots_.push_back({h, volumeScale});
}

void AudioSource::Stop() {
    Audio::Stop(voice_);
    voice_ = {};
    // One-shots have to be stopped before the list is cleared, as it holds their only handles
    // here.
    for (const OneShot& o : oneShots_) Audio::Stop(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    Audio::SetPaused(voice_, true);
    for (const OneShot& o : oneShots_) Audio::SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    Audio::SetPaused(voice_, false);
    for (const OneShot& o : oneShots_) Audio::SetPaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    if (Audio::IsPlaying(voice_)) return true;
    DropFinished();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& o) { return Audio::IsPlaying(o.voice); });
}

float AudioSource::time() const {
    // The check keeps a finished or stolen voice from reporting a position; such a clip reads 0.
    return Audio::IsActive(voice_) ? static_cast<float>(Audio::Position(voice_)) : 0.f;
}

void AudioSource::SetTime(float seconds) { Audio::Seek(voice_, seconds); }

void AudioSource::OnEnabled() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
