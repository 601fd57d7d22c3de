/*
 * Adds up unscaled frame times and turns each full interval into one reading, which goes to the
 * corner's text and to the stored device rate. Nothing is measured or stored while the corner is
 * hidden.
 */
#include "game/shell/fps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

bool FPS::Shown() { return forceShow || Keys::ShowFps.Get() == 1; }

std::string FPS::Reading(float framesPerSecond, float meanMs, float maxMs) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d FPS  %.1f ms (max %.1f)",
                  static_cast<int>(std::lround(framesPerSecond)), meanMs, maxMs);
    return buf;
}

void FPS::OnFrame() {
    const bool shown = Shown();
    if (corner && corner->activeSelf() != shown) {
        corner->SetActive(shown);
        // A change of visibility starts a fresh interval, so no reading mixes in frames from
        // before it.
        elapsed_ = longest_ = 0;
        frames_ = 0;
        if (shown && text) text->SetText(Reading(0, 0, 0));
    }
    if (!shown) return;
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    elapsed_ += dt;
    longest_ = std::max(longest_, dt);
    ++frames_;
    if (elapsed_ < updateInterval) return;
    // For example, 30 frames in 0.5 s give 60 FPS and a mean of 16.7 ms.
    const float fps = frames_ / elapsed_;
    if (text) text->SetText(Reading(fps, 1000.f * elapsed_ / frames_, 1000.f * longest_));
    Keys::DeviceFPS.Set(static_cast<int>(std::lround(fps)));
    elapsed_ = longest_ = 0;
    frames_ = 0;
}

}  // namespace game
