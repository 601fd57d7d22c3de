#pragma once
// What Audio asks of a sound output: a fixed set of voices that each play one clip.
//
// Two implementations: OpenAlAudioBackend (a device, or a loopback device that records
// to a WAV file on frame time) and NullAudioBackend (silent; keeps play positions on
// real time). Voices are numbered 0 .. VoiceCount() - 1; Audio decides which voice
// plays what and steals voices when all are busy.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// Per-voice settings, re-sent whenever the owning source changes them.
struct VoiceParams {
    float gain = 1;   ///< 0..1, mute and the source volume already applied
    float pitch = 1;  ///< playback rate, >= 0 (0 holds the position)
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// "openal", "openal-record" or "null".
    virtual const char* Name() const = 0;
    virtual int VoiceCount() const = 0;

    /// Starts `clip` on `voice` from `offset` seconds, replacing what it played.
    virtual void Start(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& params,
                       double offset) = 0;
    virtual void Set(int voice, const VoiceParams& params) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    /// Stops the voice and lets go of its clip.
    virtual void Stop(int voice) = 0;
    /// Playing or paused (a finished voice is neither).
    virtual bool IsActive(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    /// Seconds into the clip.
    virtual double Position(int voice) = 0;
    virtual void Seek(int voice, double seconds) = 0;

    /// Master gain, 0..1.
    virtual void SetListenerGain(float gain) = 0;
    /// The clip with this serial is being destroyed: free what was made for it.
    virtual void ForgetClip(uint64_t serial) = 0;
    /// Called at the start of every frame with the real time (seconds); the recorder
    /// renders up to it.
    virtual void BeginFrame(double /*realtime*/) {}
};

}  // namespace engine
