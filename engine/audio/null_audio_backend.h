#pragma once
// A silent backend that keeps time like a real one.
//
// Each voice's play position advances by (real-time elapsed) × pitch, read from
// Time::realtimeSinceStartup (headless: the sum of the fixed frame times). Everything
// that happens during a frame happens at that frame's real time, so a clip of length L
// started at real time t plays while t + L / pitch is still ahead and is over from the
// first frame whose real time reaches it (to 1 µs: float sums of 1/60 land on it). A
// pitch change counts from the real time of the frame it is applied in.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int voices);

    const char* Name() const override { return "null"; }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    void Start(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& params,
               double offset) override;
    void Set(int voice, const VoiceParams& params) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsActive(int voice) override;
    bool IsPlaying(int voice) override;
    double Position(int voice) override;
    void Seek(int voice, double seconds) override;
    void SetListenerGain(float) override {}
    void ForgetClip(uint64_t) override {}

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceParams params;
        double position = 0;  ///< seconds into the clip
        double last = 0;      ///< real time the position was taken at
        bool active = false;
        bool paused = false;
    };
    /// Brings the voice's position up to the current real time.
    void Advance(Voice& v);

    std::vector<Voice> voices_;
};

}  // namespace engine
