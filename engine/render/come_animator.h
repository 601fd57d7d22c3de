#pragma once
// The panel animator every animated menu uses: the bool "COME" slides the panel in from
// an offset and back out again.
//
//   Animator* a = ComeAnimator::Add(*pausePanel, {.offset = {0, -1200}});
//   pausePanel->SetActive(true);
//   a->SetBool("COME", true);    // slides in over `seconds`, then holds
//   a->SetBool("COME", false);   // slides back out and holds there
//
// States: "Hidden" (default: out, holding), "Come" (out -> in), "Go" (in -> out). The in
// position is where the panel stands when the helper is added (a UI panel's anchored
// position). It runs on unscaled time by default, so it moves while the game is paused.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"

namespace engine {

class SceneObject;

struct ComeOptions {
    /// Where the panel stands when out, relative to its in position (UI units for UI).
    Vec2 offset{0, -1200};
    float seconds = 0.35f;
    /// Also fade the panel's alpha from 0 (out) to 1 (in).
    bool fade = false;
    bool unscaledTime = true;
};

class ComeAnimator {
  public:
    static constexpr const char* kParameter = "COME";
    /// Adds (or reuses) the Animator on `panel` and gives it a "COME" controller.
    static Animator* Add(SceneObject& panel, const ComeOptions& options = {});
    /// The controller alone, for a panel whose in position is `in`.
    static std::shared_ptr<AnimatorController> Controller(Vec2 in, const ComeOptions& options = {});
};

}  // namespace engine
