#pragma once
// The ears of the game: one master volume over every sound.

namespace engine {

struct AudioListener {
    /// Master volume, 0..1 (values outside are clamped). Applied to every playing sound
    /// at the end of the frame it is set in, and at once to sounds started afterwards.
    static inline float volume = 1;
};

}  // namespace engine
