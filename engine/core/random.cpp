/*
 * Draws every number from one shared generator, seeded with 1 until InitState is called, so
 * integer and float draws advance the same sequence.
 */
#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 gen(1);
    return gen;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // For a span of 10 the limit is 4294967290, so the six highest draws are repeated.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = Engine()();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(Engine()() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
