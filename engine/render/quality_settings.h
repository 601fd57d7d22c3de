#pragma once
// The engine's quality level, as a phone's settings list numbers it, and the one cost the
// engine itself scales with it: the share of particles that effects emit. What a level
// means for the game (which layers and shadows it keeps) is the game's to decide; it reads
// the level back from here.

#include <cstdint>

namespace engine {

class QualitySettings {
  public:
    static int GetQualityLevel() { return level_; }
    /// Sets the level. `applyExpensiveChanges` is kept for callers that pass it: every change
    /// this engine makes for a level is cheap and takes effect at once.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true) {
        (void)applyExpensiveChanges;
        level_ = level;
        ++changes_;
    }
    /// Bumped by every SetQualityLevel, so a component can notice a change cheaply.
    static uint64_t Changes() { return changes_; }

    /// Share (0..1) of the particles that emission rates and bursts ask for that are made.
    /// Explicit Emit(count) calls are not scaled.
    static inline float particleRate = 1.f;

  private:
    static inline int level_ = 0;
    static inline uint64_t changes_ = 0;
};

}  // namespace engine
