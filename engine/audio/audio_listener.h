#pragma once
// The ears of the game: one master volume over every sound.

#include "engine/core/reset.h"

namespace engine {

struct AudioListener {
    /// Master volume, 0..1 (values outside are clamped). Applied to every playing sound
    /// at the end of the frame it is set in, and at once to sounds started afterwards.
    static inline float volume = 1;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const ResetHook kResetAudioListener{"AudioListener", [] { AudioListener::volume = 1; }};

}  // namespace engine
