/*
 * Draws one random phase per object, so objects sharing an animation need not move in step.
 */
#include "game/world/robot.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"

namespace game {

void Robot::OnStarted() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetFloat("Offset", engine::Random::Range(0.f, 1.f));
}

}  // namespace game
