#include "game/shell/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

namespace {
float X(const Component& c) { return c.transform().position().x; }
float AnchoredX(const Component& c) {
    return RectTransform::Of(c.gameObject()).anchoredPosition().x;
}
}  // namespace

void ScrollRectSnap::OnStarted() {
    distance.assign(bttn.size(), 0.f);
    if (bttn.size() < 2 || !bttn[0] || !bttn[1]) {
        Log::Warning("snap list " + gameObject().name + " needs two buttons to know its spacing");
        return;
    }
    bttnDistance = static_cast<int>(std::fabs(AnchoredX(*bttn[1]) - AnchoredX(*bttn[0])));
}

void ScrollRectSnap::OnFrame() {
    if (!center || bttn.empty()) return;
    distance.resize(bttn.size(), 0.f);
    for (size_t i = 0; i < bttn.size(); ++i)
        if (bttn[i]) distance[i] = std::fabs(X(*center) - X(*bttn[i]));
    const float minDistance = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < bttn.size(); ++i)
        if (distance[i] == minDistance) minButtonNum = static_cast<int>(i);
    if (!dragging) LerpToBttn(-static_cast<float>(bttnDistance * minButtonNum));
}

void ScrollRectSnap::LerpToBttn(float position) {
    if (!panel) return;
    Vec2 p = panel->anchoredPosition();
    const float t = std::clamp(Time::deltaTime * 10.f, 0.f, 1.f);
    panel->SetAnchoredPosition({p.x + (position - p.x) * t, p.y});
}

}  // namespace game
