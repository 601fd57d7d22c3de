/*
 * Runs an endless row of buttons. Each frame it measures their signed distance from the centre,
 * shifts those that drifted too far by a whole row, switches on the nearest one's dot and, unless
 * a drag is on, eases the panel to that button.
 */
#include "game/shell/scroll_rect_snap_cs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/snap_list.h"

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
    if (const int spacing = SnapList::Spacing(bttn, "carousel " + gameObject().name); spacing >= 0)
        bttnDistance = spacing;
}

void ScrollRectSnap_CS::OnFrame() {
    if (!center || bttn.empty()) return;
    distance.resize(bttn.size(), 0.f);
    distReposition.resize(bttn.size(), 0.f);
    // Five buttons 300 apart give 1500, so a button wrapped from one end lands one spacing beyond
    // the other.
    const float wrap = static_cast<float>(bttnDistance * bttnLength);
    for (size_t i = 0; i < bttn.size(); ++i) {
        if (!bttn[i]) continue;
        distReposition[i] = X(*center) - X(*bttn[i]);
        distance[i] = std::fabs(distReposition[i]);
        RectTransform& r = Rect(*bttn[i]);
        Vec2 p = r.anchoredPosition();
        // A positive difference means the button lies left of the centre, so it moves right. The
        // stored distance stays the one measured before the move until the next frame.
        if (distReposition[i] > kWrapDistance)
            r.SetAnchoredPosition({p.x + wrap, p.y});
        else if (distReposition[i] < -kWrapDistance)
            r.SetAnchoredPosition({p.x - wrap, p.y});
    }
    minButtonNum = SnapList::Nearest(distance);
    for (size_t j = 0; j < dots.size(); ++j)
        if (dots[j]) dots[j]->SetEnabled(static_cast<int>(j) == minButtonNum);
    // The target is the button's own position, since after a wrap its index no longer tells where
    // it sits.
    if (!dragging && bttn[minButtonNum])
        LerpToBttn(-Rect(*bttn[minButtonNum]).anchoredPosition().x);
}

void ScrollRectSnap_CS::LerpToBttn(float position) { SnapList::EaseTo(panel, position, 15.f); }

}  // namespace game
