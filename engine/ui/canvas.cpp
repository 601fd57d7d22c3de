/*
 * Lays out, draws and collects raycast targets for trees of UI objects, one canvas at the top of
 * each. Canvases enter a shared registry when constructed; a single display overlay callback picks
 * the active overlay roots from it, sorts them, and for each runs the layout before the drawing.
 * Layout and root status are cached against global change stamps, so a canvas redoes that work
 * only after something has moved a stamp.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/display.h"
#include "engine/render/render_context.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A parent's layout is applied before its children's. Inactive branches are skipped; the
// activation stamp in Now() causes a new pass once they are switched on.
void LayoutTree(Transform& t) {
    for (Transform* c : t.children()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        if (auto* r = c->GetComponent<RectTransform>()) r->ApplyLayout();
        LayoutTree(*c);
    }
}

// An object's own graphics are drawn before its children, so children land on top. A disabled
// nested canvas hides its whole branch; the root's enabled flag is left to the caller.
void DrawObject(SceneObject& o, RenderContext& ctx, float alpha, bool isRoot) {
    if (!o.activeInHierarchy()) return;
    if (!isRoot)
        if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // With 0.5 inherited and a group of 0.5, the branch draws at 0.25, or at 0.5 if the group
    // ignores its parents.
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<OpacityGroup*>(c.get()); g && g->enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.001f) return;
    RectMask* mask = o.GetComponent<RectMask>();
    RectTransform* mr = mask && mask->enabled() ? o.GetComponent<RectTransform>() : nullptr;
    // The clip is the axis-aligned box around the four corners, so a rotated mask clips to its
    // bounding box. No return may come between this push and the PopClip at the end.
    if (mr) {
        Vec2 w[4];
        mr->GetWorldCorners(w);
        Vec2 lo = w[0], hi = w[0];
        for (const Vec2& p : w) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        ctx.PushClip(lo, hi);
    }
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            // A graphic that doesn't count as a change draws without a signature; the pointer is
            // put back for the next one.
            uint64_t* signature = ctx.signature;
            if (!g->countsAsChange) ctx.signature = nullptr;
            g->DrawGraphic(ctx, alpha);
            ctx.signature = signature;
        }
    // Copy: drawing never changes the hierarchy, but a text's first draw may log.
    for (Transform* child : o.transform().children())
        DrawObject(child->gameObject(), ctx, alpha, false);
    if (mr) ctx.PopClip();
}

// Walks in drawing order, so later entries lie above earlier ones. Alpha plays no part here.
void Collect(const SceneObject& o, std::vector<Graphic*>& out, bool isRoot) {
    if (!o.activeInHierarchy()) return;
    if (!isRoot)
        if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<OpacityGroup*>(c.get());
        if (g && g->enabled() && !g->blocksRaycasts) return;
    }
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget)
            out.push_back(g);
    for (Transform* child : o.transform().children()) Collect(child->gameObject(), out, false);
}

bool g_overlayAdded = false;
/// Bumped when a canvas is made or goes (a canvas above can make another one nested).
unsigned long long g_canvasesStamp = 0;

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    ++g_canvasesStamp;
}
Canvas::~Canvas() {
    std::erase(Registry(), this);
    ++g_canvasesStamp;
}

bool Canvas::isRootCanvas() const {
    const unsigned long long h = Transform::HierarchyStamp();
    if (rootAt_ != h || rootCanvasesAt_ != g_canvasesStamp) {
        Transform* p = transform().parent();
        root_ = !p || !p->GetComponentInParent<Canvas>(true);
        rootAt_ = h;
        rootCanvasesAt_ = g_canvasesStamp;
    }
    return root_;
}

Canvas::Stamps Canvas::Now() {
    return {RectTransform::LayoutStamp(), Transform::HierarchyStamp(),
            SceneObject::ActivationStamp()};
}

bool Canvas::DrawsInCameraPass() const {
    return renderMode == CanvasRenderMode::WorldSpace && isRootCanvas();
}

// For a 1000x500 reference on a 2000x2000 screen the logs are 1 and 2: Expand gives 2, and a match
// of 0.5 gives 2^1.5, about 2.83.
float Canvas::scaleFactor() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1;
    float lw = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
    if (scaleMode == CanvasScaleMode::Expand) return std::exp2(std::min(lw, lh));
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

// An overlay root can't leave early on matching stamps, because they don't cover the screen size.
void Canvas::UpdateLayout() {
    const bool overlayRoot = renderMode == CanvasRenderMode::ScreenSpaceOverlay && isRootCanvas();
    if (!overlayRoot && laidOut_ == Now()) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    if (overlayRoot) {
        const float s = scaleFactor();
        const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        Transform& t = transform();
        Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
        // Divides out the parent's scale: s = 3 under a parent scaled by 2 gives 1.5. A zero
        // parent scale would divide by zero, so s is used as is.
        Vec3 want{ps.x ? s / ps.x : s, ps.y ? s / ps.y : s, 1};
        if (t.localScale() != want) t.SetLocalScale(want);
        if (t.rotation() != 0) t.SetRotation(0);
        Vec3 at{w * 0.5f, h * 0.5f, t.position().z};
        if (t.position() != at) t.SetPosition(at);
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2{0.5f, 0.5f};
        rt.sizeDelta = Vec2{w / s, h / s};
    }
    if (laidOut_ == Now()) return;
    LayoutTree(transform());
    // Read again after the pass, since applying the layout may itself move the stamps.
    laidOut_ = Now();
}

void Canvas::DrawTree(RenderContext& ctx) { DrawObject(gameObject(), ctx, 1.f, true); }

void Canvas::Draw(RenderContext& ctx) {
    UpdateLayout();
    DrawTree(ctx);
}

std::vector<Graphic*> Canvas::RaycastTargets() const {
    std::vector<Graphic*> out;
    if (isActiveAndEnabled()) Collect(gameObject(), out, true);
    return out;
}

void Canvas::OnCreated() {
    EventSystem::Install();
    if (!g_overlayAdded) {
        g_overlayAdded = true;
        Display::AddOverlay(0, [](RenderContext& ctx) {
            for (Canvas* c : RootOverlays()) {
                c->UpdateLayout();
                c->DrawTree(ctx);
            }
        });
    }
}

std::vector<Canvas*> Canvas::RootOverlays() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->renderMode == CanvasRenderMode::ScreenSpaceOverlay &&
            c->isRootCanvas())
            out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their creation order from the registry.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateLayout();
}

}  // namespace engine
