#pragma once
// Seedable random numbers. The same seed gives the same sequence on every compiler:
// the generator is the standard Mersenne Twister and the mappings below are ours
// (the standard distributions are implementation-defined).

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    /// Integer in [min, max) — the upper bound is excluded. Returns min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max] — both bounds included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();

  private:
    static std::mt19937& Engine();
};

}  // namespace engine
