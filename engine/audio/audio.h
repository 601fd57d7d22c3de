#pragma once
// The sound output: which backend plays, the voice pool, and the per-frame upkeep.
//
// Backends:
//  - OpenAL Soft on the default (or a named) device;
//  - OpenAL Soft on a loopback device that renders exactly the frame time of every frame
//    into a WAV file (`recordPath`), so a headless run at any simulation speed records
//    what a player would hear, sample-exact and the same on every run;
//  - the null backend: silent, keeps play positions on real time (Time::realtimeSinceStartup,
//    which headless is the sum of the fixed frame times), so `isPlaying` is exact in tests.
// A device that fails to open falls back to the null backend with a log line; sound
// never stops the game.
//
// Voices: a source takes a voice when it plays and gives it back when the sound ends.
// When all voices are busy the oldest one-shot is stolen, then the oldest non-looping
// sound; looping sounds (music, engine) are never stolen, and a sound that finds no voice
// is dropped with a log line.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"

namespace engine {

struct AudioOptions {
    enum class Backend {
        Auto,    ///< OpenAL when windowed; null when headless unless recording
        OpenAL,  ///< OpenAL (still falls back to null when no device opens)
        Null,    ///< silent
    };
    Backend backend = Backend::Auto;
    /// OpenAL device name; empty: the system default.
    std::string device;
    /// Non-empty: render through an OpenAL loopback device on frame time into this
    /// 16-bit stereo WAV file (written as the run goes, finished at Shutdown).
    std::string recordPath;
    int recordFrequency = 44100;  ///< Hz
    /// Voices to ask for; a device may give fewer.
    int maxVoices = 32;
    /// Read HILLVEX_AUDIO (auto | openal | null) and HILLVEX_AUDIO_RECORD (a WAV path)
    /// for the fields left at their defaults.
    bool readEnvironment = true;
};

/// A voice taken by a source; stale once the voice was given back or stolen.
struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

class Audio {
  public:
    /// Opens the backend the options ask for and registers the frame hooks. Calling it
    /// again shuts the current backend down first (every sound stops).
    static void Init(const AudioOptions& options = {});
    /// Stops every sound, closes the device and finishes a recording.
    static void Shutdown();
    static bool initialized();

    /// The backend in use: "openal", "openal-record" or "null" (opens the default
    /// backend when none is open yet, as every call below does).
    static const char* BackendName();
    static bool IsNull();
    static int VoiceCapacity();
    /// Voices playing or paused right now.
    static int BusyVoices();

    // --- engine-internal (AudioSource, AudioClip) ---
    /// Takes a voice (stealing one if needed) and starts `clip` on it; invalid when none
    /// could be had.
    static VoiceHandle StartVoice(ObjectId owner, bool oneShot, std::shared_ptr<AudioClip> clip,
                                  const VoiceParams& params);
    /// Still this handle's voice and not finished.
    static bool IsActive(VoiceHandle h);
    static bool IsPlaying(VoiceHandle h);
    static void Stop(VoiceHandle h);
    static void SetPaused(VoiceHandle h, bool paused);
    static void Set(VoiceHandle h, const VoiceParams& params);
    static double Position(VoiceHandle h);
    static void Seek(VoiceHandle h, double seconds);
    static void ClipDestroyed(uint64_t serial);
    /// Applies the listener volume and gives back the voices of finished sounds and of
    /// sources that are gone (the end-of-frame hook does this once per frame).
    static void Update();
};

}  // namespace engine
