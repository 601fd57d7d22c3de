/*
 * Three stateless helpers for a snapping list: one measures the gap between its first two buttons,
 * one scans distances, and one moves a panel part of the way each frame. Callers keep all the
 * state.
 */
#include "game/shell/snap_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

int SnapList::Spacing(const std::vector<Ref<Button>>& buttons, const std::string& list) {
    if (buttons.size() < 2 || !buttons[0] || !buttons[1]) {
        Log::Warning(list + " needs two buttons to know its spacing");
        return -1;
    }
    auto x = [](const Button& b) { return RectTransform::Of(b.gameObject()).anchoredPosition().x; };
    // The cast drops the fraction: buttons at 0 and -250.7 give 250.
    return static_cast<int>(std::fabs(x(*buttons[1]) - x(*buttons[0])));
}

int SnapList::Nearest(const std::vector<float>& distance) {
    if (distance.empty()) return 0;
    const float minDistance = *std::min_element(distance.begin(), distance.end());
    int nearest = 0;
    // The minimum was copied from these same values, so exact equality is sound; {3, 1, 1} gives
    // 2.
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == minDistance) nearest = static_cast<int>(i);
    return nearest;
}

void SnapList::EaseTo(RectTransform* panel, float x, float rate) {
    if (!panel) return;
    const Vec2 p = panel->anchoredPosition();
    // The clamp keeps a long frame from overshooting: rate 10 over 0.2 s would be 2, and becomes
    // 1, which lands on x.
    const float t = std::clamp(Time::deltaTime * rate, 0.f, 1.f);
    panel->SetAnchoredPosition({p.x + (x - p.x) * t, p.y});
}

}  // namespace game
