#pragma once
// OpenAL Soft output: one OpenAL source per voice, one buffer per clip (made on first
// play, freed with the clip).
//
// Open() takes a real device (whatever ALSOFT_DRIVERS and the alsoft config pick: pulse,
// alsa, the `wave` file writer, …). OpenRecorder() takes a loopback device instead and
// mixes, at the start of every frame, exactly the real time that passed, into a WAV file:
// the recording follows the frame clock, not the wall clock.

#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/wav_writer.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
  public:
    /// The named device (empty: the default); null with `error` set when none opens.
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& device, int maxVoices,
                                                    std::string& error);
    /// A loopback device rendering 16-bit stereo at `frequency` Hz into `wavPath`,
    /// starting at the current real time.
    static std::unique_ptr<OpenAlAudioBackend> OpenRecorder(const std::string& wavPath,
                                                            int frequency, int maxVoices,
                                                            std::string& error);
    ~OpenAlAudioBackend() override;

    const char* Name() const override { return recording_ ? "openal-record" : "openal"; }
    int VoiceCount() const override { return static_cast<int>(sources_.size()); }
    void Start(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& params,
               double offset) override;
    void Set(int voice, const VoiceParams& params) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsActive(int voice) override;
    bool IsPlaying(int voice) override;
    double Position(int voice) override;
    void Seek(int voice, double seconds) override;
    void SetListenerGain(float gain) override;
    void ForgetClip(uint64_t serial) override;
    void BeginFrame(double realtime) override;

    /// Frames written to the recording so far.
    uint64_t recordedFrames() const { return wav_.frames(); }

    struct Key {};
    explicit OpenAlAudioBackend(Key) {}

  private:
    bool CreateContext(const int* attributes, int maxVoices, std::string& error);
    unsigned BufferFor(const AudioClip& clip);
    int State(int voice);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<unsigned> sources_;
    std::vector<std::shared_ptr<AudioClip>> playing_;  ///< per voice: keeps its clip alive
    std::unordered_map<uint64_t, unsigned> buffers_;   ///< clip serial -> buffer
    bool recording_ = false;
    WavWriter wav_;
    int frequency_ = 44100;
    double recordStart_ = 0;  ///< real time of the first recorded sample
    std::vector<int16_t> mix_;
};

}  // namespace engine
