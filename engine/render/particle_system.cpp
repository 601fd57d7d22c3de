/*
 * Keeps the live particles in one array, advances it once a frame and draws it as a single batch
 * of quads. Simulate first ages and moves the particles already there, then emits for the step's
 * time and distance, fires the bursts that fell due and stores the new cycle time. Play resets the
 * clock, accumulators and burst counters that Simulate works from; playing_ gates emission only,
 * so a stopped system still moves what it has left. Spawn, Simulate and Draw each read the
 * simulation space afresh, so changing it while particles live reinterprets their stored
 * positions.
 */
#include "engine/render/particle_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/affine2d.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;

SDL_Color ToSdl(Color c) {
    // Clamping comes before the cast because a value above 1 would not fit in a Uint8; 0.5 becomes
    // 127.5 and rounds to 128.
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}
}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

float ParticleSystem::Uniform() {
    // Our own mapping of the generator's bits: the same on every standard library.
    return static_cast<float>(rng_() >> 8) * (1.f / 16777215.f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        // A system that is already playing is left alone: its clock, accumulators and bursts run
        // on.
        if (p.playing_) return;
        p.playing_ = true;
        p.time_ = 0;
        p.rateAccumulator_ = 0;
        p.distanceAccumulator_ = 0;
        p.burstCyclesDone_.assign(p.emission.bursts.size(), 0);
        // Forgetting the last position makes the first step count no distance, so moving the
        // object while stopped does not release a trail of particles.
        p.havePosition_ = false;
        uint32_t seed =
            p.useAutoRandomSeed
                ? static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                : p.randomSeed;
        p.rng_.seed(seed);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Seed() {
    // Seeded at the first emission after Play, so settings made right after AddComponent
    // (whose OnEnabled already played the system) still count.
    if (!needsSeed_) return;
    needsSeed_ = false;
    uint32_t seed = useAutoRandomSeed
                        ? static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                        : randomSeed;
    rng_.seed(seed);
}

void ParticleSystem::Spawn() {
    // At the cap the request is dropped, not postponed: Simulate has already taken these particles
    // off its accumulators.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Seed();
    Particle p;
    // The order of the random draws from here on is part of the result for a given seed. Pick and
    // the colour choice draw nothing when both ends are equal, so turning a constant into a range
    // shifts every later draw.
    float dirDeg = shape.direction + (Uniform() * 2 - 1) * shape.angle;
    Vec2 dir = Rotate({1, 0}, dirDeg);
    // The offset runs at right angles to the direction: with direction 90 and radius 2, particles
    // start between -2 and 2 along the local x axis.
    Vec2 across = Rotate({0, 1}, shape.direction) * ((Uniform() * 2 - 1) * shape.radius);
    float speed = Pick(main.startSpeed);
    // The tiny minimum keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(1e-4f, Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    p.rotation = Pick(main.startRotation);
    p.rotationSpeed = Pick(rotationSpeed);
    const MinMaxColor& sc = main.startColor;
    p.color = sc.a == sc.b ? sc.a : Color::Lerp(sc.a, sc.b, Uniform());
    if (main.simulationSpace == ParticleSpace::World) {
        // The pose is applied once, at birth, so a world-space particle does not follow the object
        // afterwards.
        const Transform& t = transform();
        p.position = t.TransformPoint(Vec3(across)).xy();
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = across;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    float dt = seconds * main.simulationSpeed;
    if (dt <= 0) return;
    // Age and move what is alive.
    Vec2 g{0, -kGravity * main.gravityModifier};
    // Local particles store local velocities, so gravity is turned into the object's frame to keep
    // pulling down in the world when the object is rotated.
    if (main.simulationSpace == ParticleSpace::Local) g = transform().InverseTransformDirection(g);
    // Compacts in place: survivors slide down over expired particles, keeping their order and so
    // their drawing order. keep never passes i, so no unread particle is overwritten.
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    // The position is tracked even while not playing, and in world units whichever space the
    // particles use.
    Vec2 here = transform().position().xy();
    float moved = havePosition_ ? Vec2::Distance(here, lastPosition_) : 0.f;
    lastPosition_ = here;
    havePosition_ = true;
    if (!playing_) return;
    // Seeded on the first step it plays, whether or not it emits yet: the quality's share
    // of particles must not move the moment the shared random sequence is drawn from.
    Seed();

    // Emission over this step of the cycle.
    float from = time_;
    float to = time_ + dt;
    const bool emitting = main.loop || from < main.duration;
    if (emitting && emission.enabled) {
        // A cycle that does not loop is paid only up to its end: with duration 5, a step from 4.9
        // to 5.1 emits for 0.1 seconds.
        float span = main.loop ? dt : std::min(to, main.duration) - from;
        const float quality = Mathf::Clamp01(QualitySettings::particleRate);
        rateAccumulator_ += emission.rateOverTime * quality * std::max(0.f, span);
        distanceAccumulator_ += emission.rateOverDistance * quality * moved;
        // Whole particles are emitted and the fraction is carried over. At 10 per second and steps
        // of 0.016, each step adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        int n = static_cast<int>(rateAccumulator_);
        rateAccumulator_ -= static_cast<float>(n);
        int d = static_cast<int>(distanceAccumulator_);
        distanceAccumulator_ -= static_cast<float>(d);
        Emit(n + d);
    }
    // Bursts, cycle by cycle (a long step may cross the end of a looping cycle).
    if (burstCyclesDone_.size() != emission.bursts.size())
        burstCyclesDone_.assign(emission.bursts.size(), 0);
    // With duration 5 and looping, a step ending at 5.3 first fires what is due up to 5, then
    // resets the counters and fires what is due up to 0.3, which becomes the new time.
    float t = to;
    for (;;) {
        float cycleEnd = main.duration;
        float upTo = std::min(t, cycleEnd);
        for (size_t b = 0; b < emission.bursts.size(); ++b) {
            const ParticleBurst& burst = emission.bursts[b];
            // A burst at time 1 with 3 cycles and interval 0.5 fires at 1, 1.5 and 2. The counter
            // stops it from firing again in later steps of the same cycle.
            while (burstCyclesDone_[b] < burst.cycles &&
                   burst.time + burstCyclesDone_[b] * burst.interval <= upTo) {
                // Counted even when emission is off, so a burst that passes while disabled is not
                // made up for when emission is switched on again.
                ++burstCyclesDone_[b];
                // A burst keeps at least one particle unless the quality makes none.
                const float quality = Mathf::Clamp01(QualitySettings::particleRate);
                // Rounded up: 10 particles at quality 0.25 give 3.
                if (emission.enabled && quality > 0)
                    Emit(static_cast<int>(std::ceil(burst.count * quality)));
            }
        }
        // The duration test also prevents an endless loop, since subtracting a zero duration would
        // never bring t below the cycle end.
        if (t < cycleEnd || !main.loop || main.duration <= 0) break;
        t -= cycleEnd;
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
    }
    time_ = main.loop && main.duration > 0 ? t : to;
    // A finished system counts as playing until its last particle is gone.
    if (!main.loop && time_ >= main.duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnabled() {
    // Starts this system alone, so a child's own playOnAwake is not overridden.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::OnAfterFrame() { Simulate(Time::deltaTime); }

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool grey = material && material->effect == MaterialEffect::Grey;
    Color tint = material ? material->color : Color::white();
    if (texture && texture.texture) {
        tex = grey ? texture.texture->GreyHandle() : texture.texture->Handle();
        // A sprite whose handle is missing draws nothing, rather than falling back to flat
        // squares.
        if (!tex) return;
        float tw = static_cast<float>(texture.texture->width());
        float th = static_cast<float>(texture.texture->height());
        u0 = texture.rect.x / tw;
        u1 = (texture.rect.x + texture.rect.w) / tw;
        v0 = texture.rect.y / th;
        v1 = (texture.rect.y + texture.rect.h) / th;
    }
    const bool local = main.simulationSpace == ParticleSpace::Local;
    // World particles are already placed, so only local ones go through the object's pose, which
    // also scales and turns their quads.
    Affine2D m = local ? Affine2D::Of(transform()) : Affine2D{};
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // Stays below 1, because Simulate removes a particle once its age reaches its lifetime.
        float life = p.age / p.lifetime;
        float size = p.size;
        if (sizeOverLifetime.enabled)
            size *= Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, life);
        Color c = p.color * tint;
        if (colorOverLifetime.enabled)
            c = c * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, life);
        if (size <= 0 || c.a <= 0) continue;
        float h = size * 0.5f;
        Vec2 ax = Rotate({h, 0}, p.rotation), ay = Rotate({0, h}, p.rotation);
        Vec2 corner[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                          p.position - ax + ay};
        SDL_Color col = ToSdl(c);
        int base = static_cast<int>(verts.size());
        // Texture rows run downwards while world y runs up, so the two lower corners take v1, the
        // bottom edge of the sprite.
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int k = 0; k < 4; ++k) {
            Vec2 w = local ? m.Apply(corner[k]) : corner[k];
            Vec2 px = ctx.ToPixels(w);
            verts.push_back({{px.x, px.y}, col, uv[k]});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. Indices start at base, not
        // at the particle's number, because skipped particles add no vertices.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx.DrawGeometry(tex, verts, idx);
}

}  // namespace engine
