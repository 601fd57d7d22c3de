#pragma once
// A sound player on a scene object: one clip played with Play, plus any number of
// one-shots laid over it with PlayOneShot.
//
// Volume, pitch, loop and mute apply at once to what this source is playing, and a pitch
// change counts from the real time it is made at. Sounds run on real time: time scale 0
// (the pause menu) does not stop them.
//
// Disabling the component, deactivating or destroying its object stops its sounds; with
// `playOnAwake` set, enabling it again plays `clip` from the start.

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    /// What Play plays (a change takes effect at the next Play).
    std::shared_ptr<AudioClip> clip;
    /// Play `clip` each time the component becomes enabled and active.
    bool playOnAwake = true;

    /// 0..1 (values above 1 play at full volume).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback rate: 2 plays an octave up and takes half as long; values below 0 count as
    /// 0, which holds the sound where it is. Applies to one-shots too.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// `clip` starts over when it ends (one-shots never loop).
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Silent while set, but the sound keeps running and keeps its time.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// Plays `clip` from the start (restarting it if it was playing or paused). Does nothing
    /// without a clip, or (with a log line) while the component is disabled or inactive.
    void Play();
    /// Stops `clip` and every one-shot of this source.
    void Stop();
    /// Holds `clip` and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever this source plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    /// `clip` or a one-shot of this source is playing (false while paused).
    bool isPlaying() const;
    /// Seconds into `clip` (0 when it is not playing or paused).
    float time() const;
    /// Moves `clip`'s play position (seconds); nothing when it is not playing or paused.
    void SetTime(float seconds);

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale;
    };
    VoiceParams Settings(bool oneShot, float volumeScale) const;
    /// Sends the current settings to every voice of this source.
    void Apply();
    bool CanPlay(const char* what) const;
    void DropFinished() const;

    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    VoiceHandle voice_;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
