#pragma once
// A CPU particle system: emits small pictures from its object and moves them each frame.
//
// Emission: `emission.rateOverTime` particles per second and `rateOverDistance` per world
// unit the object moved, plus `bursts` at set times of each cycle of `main.duration`;
// `emission.enabled` switches all of it (the wheel dust's switch). Each particle starts with
// a lifetime, speed, size, rotation and colour drawn from their ranges (the start colour is
// a random mix of two colours), leaves along `shape.direction` (degrees, local, 90 = up)
// spread by +-`shape.angle`, and falls with `main.gravityModifier` x 9.81 units/s^2.
//
// Simulation runs in OnAfterFrame on scaled frame time (time scale 0 freezes it). A system
// plays when its object becomes active if `main.playOnAwake`; deactivating it clears its
// particles. Play, Stop and Clear act on the child systems too unless told otherwise.
// Randomness comes from the system's own generator: with `useAutoRandomSeed` it is seeded
// from engine::Random at each Play (so a run's --seed fixes it), else from `randomSeed`.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// A value drawn uniformly between min and max (equal: a constant).
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// A colour drawn as a random mix of two colours (equal: a constant).
struct MinMaxColor {
    Color a = Color::white(), b = Color::white();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color c) : a(c), b(c) {}  // NOLINT
    constexpr MinMaxColor(Color c0, Color c1) : a(c0), b(c1) {}
};

struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;  ///< seconds between cycles
};

enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 5;  ///< seconds of one cycle
        bool loop = true;
        bool playOnAwake = true;
        MinMax startLifetime{5};  ///< seconds
        MinMax startSpeed{5};     ///< units per second
        MinMax startSize{1};      ///< units
        MinMax startRotation{0};  ///< degrees
        MinMaxColor startColor;
        float gravityModifier = 0;
        ParticleSpace simulationSpace = ParticleSpace::Local;
        int maxParticles = 1000;
        float simulationSpeed = 1;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;     ///< per second
        float rateOverDistance = 0;  ///< per world unit moved
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        float direction = 90;  ///< degrees, local, counter-clockwise from +x
        float angle = 25;      ///< half the spread, degrees
        float radius = 0;      ///< particles start up to this far across the direction
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white(), end{1, 1, 1, 0};  ///< multiplies the start colour
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1, end = 0;  ///< multiplies the start size
    } sizeOverLifetime;
    MinMax rotationSpeed{0};  ///< degrees per second

    /// The picture of each particle; none: a square of flat colour.
    Sprite texture;
    std::shared_ptr<Material> material;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    struct Particle {
        Vec2 position;  ///< world or local, as the simulation space says
        Vec2 velocity;
        float lifetime = 1, age = 0;
        float size = 1;
        float rotation = 0, rotationSpeed = 0;
        Color color;
    };

    /// Starts (or restarts a stopped system) from time 0.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles run out unless cleared.
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whatever the emission settings.
    void Emit(int count);
    /// Advances by `seconds` (the frame loop calls it with the frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    /// Playing, and still inside its cycle (or looping).
    bool isEmitting() const { return playing_ && (main.loop || time_ < main.duration); }
    /// Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnAfterFrame() override;
    void Draw(RenderContext& ctx) override;

  private:
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    void Spawn();
    void Seed();
    float Uniform();
    float Pick(const MinMax& m) {
        return m.min == m.max ? m.min : m.min + (m.max - m.min) * Uniform();
    }

    std::vector<Particle> particles_;
    std::mt19937 rng_{0};
    bool playing_ = false;
    float time_ = 0;
    float rateAccumulator_ = 0, distanceAccumulator_ = 0;
    std::vector<int> burstCyclesDone_;
    Vec2 lastPosition_;
    bool havePosition_ = false;
    bool needsSeed_ = true;
};

}  // namespace engine
