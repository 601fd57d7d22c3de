/*
 * Computes UI rectangles from anchors, pivot and size delta, and keeps the Transform's local
 * position in step with the anchored position. Sizes are worked out on demand up the parent chain,
 * while positions are written by Write, which remembers what it wrote and against which reference
 * point. Adopt compares the Transform with that memory to tell an outside move from its own.
 * Changed inputs and created or destroyed components bump one shared stamp.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
unsigned long long g_layoutStamp = 0;
}

LayoutVec2& LayoutVec2::operator=(Vec2 v) {
    // Assigning an equal value leaves the stamp alone, so setting the same anchors every frame
    // causes no new layout.
    if (v != v_) {
        v_ = v;
        ++g_layoutStamp;
    }
    return *this;
}

RectTransform::RectTransform() { ++g_layoutStamp; }
RectTransform::~RectTransform() { ++g_layoutStamp; }

unsigned long long RectTransform::LayoutStamp() { return g_layoutStamp; }

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vec2{};
}

UiRect RectTransform::rect() const {
    const Vec2 ps = ParentSize(), lo = anchorMin, hi = anchorMax, sd = sizeDelta, pv = pivot;
    Vec2 size{(hi.x - lo.x) * ps.x + sd.x, (hi.y - lo.y) * ps.y + sd.y};
    Vec2 min{-pv.x * size.x, -pv.y * size.y};
    return {min, min + size};
}

Vec2 RectTransform::ReferencePoint() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    UiRect pr = p->rect();
    const Vec2 ps = pr.size(), lo = anchorMin, hi = anchorMax, pv = pivot;
    Vec2 aMin{pr.min.x + lo.x * ps.x, pr.min.y + lo.y * ps.y};
    Vec2 aMax{pr.min.x + hi.x * ps.x, pr.min.y + hi.y * ps.y};
    return {aMin.x + (aMax.x - aMin.x) * pv.x, aMin.y + (aMax.y - aMin.y) * pv.y};
}

void RectTransform::Adopt() {
    Vec2 lp = transform().localPosition().xy();
    if (written_) {
        // Measured from the reference point of the last write, since the parent may have been
        // resized after it. Example: reference 100 and anchored 20 wrote 120; found at 150, the
        // anchored position becomes 50.
        if (lp != writtenLocal_) anchored_ = lp - lastRef_;
    } else if (!anchoredSet_) {
        anchored_ = lp - ReferencePoint();  // first layout: keep where the object was put
        anchoredSet_ = true;
    }
}

void RectTransform::Write() {
    Vec2 ref = ReferencePoint();
    Vec2 p = ref + anchored_;
    Vec3 lp = transform().localPosition();
    if (lp.x != p.x || lp.y != p.y) transform().SetLocalPosition({p.x, p.y, lp.z});
    written_ = true;
    writtenLocal_ = p;
    lastRef_ = ref;
}

// Gives the answer Adopt would store, without storing it, so an outside move shows before the next
// layout.
Vec2 RectTransform::anchoredPosition() const {
    Vec2 lp = transform().localPosition().xy();
    if (written_) return lp != writtenLocal_ ? lp - lastRef_ : anchored_;
    return anchoredSet_ ? anchored_ : lp - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    anchoredSet_ = true;
    Write();
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 ps = ParentSize(), lo = anchorMin, hi = anchorMax;
    sizeDelta = Vec2{size.x - (hi.x - lo.x) * ps.x, size.y - (hi.y - lo.y) * ps.y};
}

void RectTransform::ApplyLayout() {
    // Must come before Write, which would otherwise overwrite an outside move.
    Adopt();
    Write();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    UiRect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.min.x, r.min.y, 0}).xy();
    out[1] = t.TransformPoint({r.max.x, r.min.y, 0}).xy();
    out[2] = t.TransformPoint({r.max.x, r.max.y, 0}).xy();
    out[3] = t.TransformPoint({r.min.x, r.max.y, 0}).xy();
}

bool RectTransform::WorldToLocal(Vec2 world, Vec2& local) const {
    Vec3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    local = transform().InverseTransformPoint({world.x, world.y, 0}).xy();
    return true;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec2 l;
    return WorldToLocal(world, l) && rect().Contains(l);
}

}  // namespace engine
