#include "game/shell/scroll_rect_snap_cs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

namespace {
float X(const Component& c) { return c.transform().position().x; }
RectTransform& Rect(const Component& c) { return RectTransform::Of(c.gameObject()); }
}  // namespace

void ScrollRectSnap_CS::OnStarted() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.f);
    distReposition.assign(bttn.size(), 0.f);
    if (bttn.size() < 2 || !bttn[0] || !bttn[1]) {
        Log::Warning("carousel " + gameObject().name + " needs two buttons to know its spacing");
        return;
    }
    bttnDistance = static_cast<int>(
        std::fabs(Rect(*bttn[1]).anchoredPosition().x - Rect(*bttn[0]).anchoredPosition().x));
}

void ScrollRectSnap_CS::OnFrame() {
    if (!center || bttn.empty()) return;
    distance.resize(bttn.size(), 0.f);
    distReposition.resize(bttn.size(), 0.f);
    const float wrap = static_cast<float>(bttnDistance * bttnLength);
    for (size_t i = 0; i < bttn.size(); ++i) {
        if (!bttn[i]) continue;
        distReposition[i] = X(*center) - X(*bttn[i]);
        distance[i] = std::fabs(distReposition[i]);
        RectTransform& r = Rect(*bttn[i]);
        Vec2 p = r.anchoredPosition();
        if (distReposition[i] > kWrapDistance)
            r.SetAnchoredPosition({p.x + wrap, p.y});
        else if (distReposition[i] < -kWrapDistance)
            r.SetAnchoredPosition({p.x - wrap, p.y});
    }
    const float minDistance = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < bttn.size(); ++i)
        if (distance[i] == minDistance) minButtonNum = static_cast<int>(i);
    for (size_t j = 0; j < dots.size(); ++j)
        if (dots[j]) dots[j]->SetEnabled(static_cast<int>(j) == minButtonNum);
    if (!dragging && bttn[minButtonNum])
        LerpToBttn(-Rect(*bttn[minButtonNum]).anchoredPosition().x);
}

void ScrollRectSnap_CS::LerpToBttn(float position) {
    if (!panel) return;
    Vec2 p = panel->anchoredPosition();
    const float t = std::clamp(Time::deltaTime * 15.f, 0.f, 1.f);
    panel->SetAnchoredPosition({p.x + (position - p.x) * t, p.y});
}

}  // namespace game
