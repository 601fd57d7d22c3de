/*
 * Holds an animator at speed 0 for a random time, then ramps it back to the speed it had.
 */
#include "game/world/animation_offset.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"

namespace game {

void AnimationOffset::OnStarted() { StartRoutine(Offset()); }

engine::Routine AnimationOffset::Offset() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) co_return;
    while (!animator->controller()) co_await engine::NextFrame();
    // Read before the speed is zeroed, because it is the end value of the ramp.
    const float target = animator->speed;
    animator->speed = 0;
    co_await engine::WaitSeconds(engine::Random::Range(0.1f, 0.2f));
    co_await engine::WaitSeconds(engine::Random::Range(1.f, 2.5f));
    while (animator->speed < target) {
        // At 0.02 s per frame the step is 0.08, so a target of 1 takes 13 frames; the minimum
        // stops the last step from overshooting.
        animator->speed = std::min(target, animator->speed + 4.f * engine::Time::deltaTime);
        co_await engine::NextFrame();
    }
    animator->speed = target;
}

}  // namespace game
