#include "game/rivals/name_tag_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace game {

using namespace engine;

std::vector<NameTagLayout*>& NameTagLayout::Live() {
    static std::vector<NameTagLayout*> live;
    return live;
}

void NameTagLayout::OnEnabled() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void NameTagLayout::OnDestroyed() { OnDisabled(); }

void NameTagLayout::OnDisabled() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

float NameTagLayout::Width() const {
    float w = 2.f;
    if (Text* t = label.get()) w = t->PreferredSize().x / unitsPerMetre;
    return w + padding;
}

void NameTagLayout::OnAfterFrame() {
    if (!body) return;
    const Vec3 b = body->position();
    Vec2 at{b.x, b.y + lift};
    const float width = Width();
    // Clear of every tag already placed this frame: move up a row while one overlaps.
    // Tags are placed in the order they came into play, so the older tag keeps its row.
    // Each pass settles at least one tag below this one, so as many passes as tags do.
    const auto& live = Live();
    for (size_t pass = 0; pass <= live.size(); ++pass) {
        bool moved = false;
        for (const NameTagLayout* other : live) {
            if (other == this || other->placedFrame_ != Time::frameCount) continue;
            const Vec2 o = other->placed_;
            const float above = o.y + rowHeight;
            if (above > at.y && std::fabs(o.x - at.x) < (width + other->Width()) * 0.5f &&
                std::fabs(o.y - at.y) < rowHeight) {
                at.y = above;
                moved = true;
            }
        }
        if (!moved) break;
    }
    placed_ = at;
    placedFrame_ = Time::frameCount;
    Transform& t = transform();
    t.SetPosition({at.x, at.y, t.positionZ()});
    t.SetRotation(0);
}

}  // namespace game
