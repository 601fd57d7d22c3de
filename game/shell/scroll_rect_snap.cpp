/*
 * Measures each frame how far the buttons lie from the centre marker, picks the nearest and,
 * unless a drag is on, eases the panel to that button's place in the row.
 */
#include "game/shell/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/snap_list.h"

namespace game {

using namespace engine;

namespace {
float X(const Component& c) { return c.transform().position().x; }
}  // namespace

void ScrollRectSnap::OnStarted() {
    distance.assign(bttn.size(), 0.f);
    if (const int spacing = SnapList::Spacing(bttn, "snap list " + gameObject().name); spacing >= 0)
        bttnDistance = spacing;
}

void ScrollRectSnap::OnFrame() {
    if (!center || bttn.empty()) return;
    distance.resize(bttn.size(), 0.f);
    for (size_t i = 0; i < bttn.size(); ++i)
        if (bttn[i]) distance[i] = std::fabs(X(*center) - X(*bttn[i]));
    minButtonNum = SnapList::Nearest(distance);
    // Button i is taken to sit i spacings right of the first, so the panel moves left by that
    // much: spacing 300 and button 2 give -600.
    if (!dragging) LerpToBttn(-static_cast<float>(bttnDistance * minButtonNum));
}

void ScrollRectSnap::LerpToBttn(float position) { SnapList::EaseTo(panel, position, 10.f); }

}  // namespace game
