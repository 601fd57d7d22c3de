/*
 * Turns the frame's pointer and navigation input into calls on UI components. Update lays out the
 * canvases, passes the pointer events one by one to Process, then calls Navigate. At a press
 * Process looks up the handlers under the pointer and stores them by pointer id; later moves and
 * the release use that record, so a press stays with its component wherever the pointer goes. The
 * held pointers, the hover and the focus share one static State.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localization.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

struct Pointer {
    Ref<Component> press, drag, hit;
    PointerEventData data;
};

struct State {
    bool installed = false;
    // An entry is made at Down and erased at Up, so finding an id here is what marks a pointer as
    // held.
    std::map<int, Pointer> pointers;
    std::map<int, Ref<Component>> hover;
    Ref<Selectable> selected;
};

State& S() {
    static State s;
    return s;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

/// The first component from `g`'s object up to its canvas that takes presses (or drags).
Component* FindHandler(Graphic* g, bool drag) {
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            PointerHandler* h = AsHandler(c.get());
            if (h && c->isActiveAndEnabled() && (drag ? h->HandlesDrag() : h->HandlesPress()))
                return c.get();
        }
        // Tested after the object's own components, so a handler on the root canvas itself still
        // counts. A nested canvas does not end the climb.
        if (auto* canvas = t->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

// Climbs from the parent, so a RectMask on the graphic's own object does not clip it. One enabled
// mask whose rectangle misses the point is enough to refuse the hit.
bool InsideMasks(Graphic* g, Vec2 screen) {
    for (Transform* t = g->transform().parent(); t; t = t->parent()) {
        auto* m = t->GetComponent<RectMask>();
        if (m && m->enabled())
            if (auto* r = t->GetComponent<RectTransform>(); r && !r->ContainsWorldPoint(screen))
                return false;
    }
    return true;
}

// Moving between two graphics of the same handler changes nothing here, so it sends no exit and
// enter. A null `now` only sends the exit.
void Hover(int id, Component* now, PointerEventData& data) {
    State& s = S();
    Component* before = s.hover[id].get();
    if (before == now) return;
    if (PointerHandler* h = AsHandler(before)) h->OnPointerExit(data);
    if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(data);
    s.hover[id] = now;
}

Vec2 CenterOf(Selectable& s) {
    if (auto* r = s.GetComponent<RectTransform>()) {
        Vec2 w[4];
        r->GetWorldCorners(w);
        return (w[0] + w[2]) * 0.5f;
    }
    return s.transform().position().xy();
}

}  // namespace

void EventSystem::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    World::Get().AddHook(FramePhase::Input, [] { EventSystem::Update(); });
}

Vec2 EventSystem::ToScreen(Vec2 window) {
    Vec2 ws = Input::WindowSize();
    // A 1600 x 1200 screen in an 800 x 600 window gives a scale of 2, so window point (100, 50)
    // becomes (200, 1100). A window size of zero falls back to a scale of 1.
    float sx = ws.x > 0 ? Screen::width / ws.x : 1.f;
    float sy = ws.y > 0 ? Screen::height / ws.y : 1.f;
    return {window.x * sx, Screen::height - window.y * sy};
}

void EventSystem::Update() {
    // Pointer positions come in the display's pixels.
    if (Display::IsOpen()) Input::SetWindowSize(Screen::width, Screen::height);
    // Runs before the layout so that whatever LanguageChanged listeners alter is laid out in the
    // same frame.
    Localization::CheckLanguage();
    Canvas::UpdateAllLayouts();
    for (const PointerEvent& e : Input::PointerEvents()) Process(e);
    Navigate(Input::NavigationThisFrame(), Input::SubmitPressed());
}

Graphic* EventSystem::Raycast(Vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::RootOverlays();
    // Both lists are in drawing order, so walking them backwards makes the first hit the topmost
    // one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> targets = (*it)->RaycastTargets();
        for (auto g = targets.rbegin(); g != targets.rend(); ++g)
            if ((*g)->Contains(screen) && InsideMasks(*g, screen)) return *g;
    }
    return nullptr;
}

void EventSystem::Process(const PointerEvent& e) {
    State& s = S();
    const Vec2 screen = e.fromAction ? Vec2{} : ToScreen(e.position);
    switch (e.type) {
        case PointerEvent::Type::Down: {
            Pointer p;
            p.data.pointerId = e.pointerId;
            p.data.position = p.data.pressPosition = screen;
            p.data.fromAction = e.fromAction;
            if (e.fromAction) {
                p.press = Button::FindForAction(e.action);
            } else {
                Graphic* g = Raycast(screen);
                p.press = FindHandler(g, false);
                p.drag = FindHandler(g, true);
                p.hit = g;
                if (e.pointerId == 0) Hover(0, p.press.get(), p.data);
            }
            // Stored before the callback, so the pointer already counts as held inside
            // OnPointerDown.
            auto& slot = s.pointers[e.pointerId] = p;
            if (PointerHandler* h = AsHandler(slot.press.get())) h->OnPointerDown(slot.data);
            break;
        }
        case PointerEvent::Type::Move: {
            auto it = s.pointers.find(e.pointerId);
            if (it == s.pointers.end()) {
                // Only the mouse moves without being held: it highlights what it is over.
                if (e.pointerId == 0 && !e.fromAction) {
                    PointerEventData d;
                    d.position = screen;
                    Hover(0, FindHandler(Raycast(screen), false), d);
                }
                break;
            }
            Pointer& p = it->second;
            if (e.fromAction) break;
            // Must come before the position is overwritten, or the delta would be zero.
            p.data.delta = screen - p.data.position;
            p.data.position = screen;
            PointerHandler* drag = AsHandler(p.drag.get());
            // The distance is taken from the press position, not the last event, so slow moves add
            // up: with a threshold of 10, steps of 4 pixels in one direction start the drag at the
            // third (12).
            if (drag && !p.data.dragging &&
                Vec2::Distance(screen, p.data.pressPosition) >= dragThreshold) {
                p.data.dragging = true;
                // Dragging a scroll view is no tap on the button it started on.
                if (p.drag.get() != p.press.get()) p.data.eligibleForClick = false;
                drag->OnBeginDrag(p.data);
            }
            if (drag && p.data.dragging) drag->OnDrag(p.data);
            break;
        }
        case PointerEvent::Type::Up: {
            auto it = s.pointers.find(e.pointerId);
            if (it == s.pointers.end()) break;
            // Copied because the erase destroys the entry. Erasing first means the handlers called
            // below already see the pointer as released.
            Pointer p = it->second;
            s.pointers.erase(it);
            if (!e.fromAction) {
                p.data.delta = screen - p.data.position;
                p.data.position = screen;
            }
            if (p.data.dragging)
                if (PointerHandler* d = AsHandler(p.drag.get())) d->OnEndDrag(p.data);
            PointerHandler* press = AsHandler(p.press.get());
            if (!press) break;
            press->OnPointerUp(p.data);
            bool click = p.data.eligibleForClick;
            // A click needs the release to resolve to the same handler as the press, so sliding
            // off a button cancels it. Action events have no position and skip the test.
            if (click && !e.fromAction)
                click = FindHandler(Raycast(screen), false) == p.press.get();
            if (click && p.press.get())
                if (PointerHandler* h = AsHandler(p.press.get())) h->OnPointerClick(p.data);
            if (e.pointerId >= 1 && e.pointerId < 100) s.hover.erase(e.pointerId);
            break;
        }
    }
}

void EventSystem::Navigate(Vec2 move, bool submit) {
    State& s = S();
    Selectable* cur = s.selected.get();
    // A focused element that is not interactable counts as no focus: submit is ignored and a move
    // picks a new start.
    if (cur && !cur->IsInteractable()) cur = nullptr;
    if (submit && cur) cur->OnSubmit();
    if (move == Vec2{}) return;
    std::vector<Selectable*> all = Selectable::AllActive();
    if (!cur) {
        // Nothing focused: the top-left one takes the focus.
        Selectable* best = nullptr;
        Vec2 bp;
        for (Selectable* c : all) {
            if (!c->IsInteractable()) continue;
            Vec2 p = CenterOf(*c);
            // Centres within 0.5 of each other in height count as one row, where the smaller x
            // wins: (100, 500) beats (300, 500.3).
            if (!best || p.y > bp.y + 0.5f || (std::fabs(p.y - bp.y) <= 0.5f && p.x < bp.x)) {
                best = c;
                bp = p;
            }
        }
        SetSelected(best);
        return;
    }
    if (cur->OnMove(move)) return;
    // The nearest selectable towards `move`, favouring those straight ahead.
    Vec2 dir = move.normalized();
    Vec2 from = CenterOf(*cur);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : all) {
        if (c == cur || !c->IsInteractable()) continue;
        Vec2 d = CenterOf(*c) - from;
        float along = Vec2::Dot(dir, d);
        // Drops what lies behind or exactly sideways, and also a centre equal to `from`, which
        // would make the score divide by zero.
        if (along <= 0) continue;
        // This equals the cosine of the angle divided by the distance. Moving right, an offset of
        // (100, 0) scores 0.01 and (60, 60) about 0.0083, so the one straight ahead wins although
        // it is farther away.
        float score = along / d.sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) SetSelected(best);
}

Selectable* EventSystem::selected() { return S().selected.get(); }

void EventSystem::SetSelected(Selectable* sel) {
    State& s = S();
    Selectable* old = s.selected.get();
    if (old == sel) return;
    // Set before the visuals are refreshed, so an UpdateVisual that asks for selected() gets the
    // new focus.
    s.selected = sel;
    if (old) old->UpdateVisual();
    if (sel) sel->UpdateVisual();
}

int EventSystem::HeldPointerCount() { return static_cast<int>(S().pointers.size()); }

// Calls no handlers, so nothing receives an up or an exit. `installed` stays set, because the hook
// is still registered and a second one would process each event twice.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.hover.clear();
    s.selected = nullptr;
}

}  // namespace engine
