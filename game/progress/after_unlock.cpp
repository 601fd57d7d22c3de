/*
 * Moves the focus between a button and its parent's button. A click starts a routine that selects
 * the parent's button, while a check on each frame spots the moment this button becomes selected
 * and has the parent's SelectionHighlight move.
 */
#include "game/progress/after_unlock.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/progress/selection_highlight.h"

namespace game {

using namespace engine;

namespace {
SceneObject* ParentOf(SceneObject& o) {
    Transform* p = o.transform().parent();
    return p ? &p->gameObject() : nullptr;
}
}  // namespace

void AfterUnlock::OnCreated() {
    if (auto* b = GetComponent<Button>())
        b->onClick.Add(this, [this] {
            // A click handler may already have hidden this object; then no routine is started.
            if (gameObject().activeInHierarchy()) StartRoutine(SelectParent());
        });
}

void AfterUnlock::OnDestroyed() {
    if (auto* b = GetComponent<Button>()) b->onClick.Remove(this);
}

Routine AfterUnlock::SelectParent() {
    co_await WaitEndOfFrame();
    SceneObject* parent = ParentOf(gameObject());
    Button* b = parent ? parent->GetComponent<Button>() : nullptr;
    if (!b) co_return;
    b->Select();
    Log::Debug(Str("Parent selected = ", parent->name));
}

void AfterUnlock::OnFrame() {
    auto* b = GetComponent<Button>();
    const bool selected = b && b->IsSelected();
    if (selected && !wasSelected_)
        if (SceneObject* parent = ParentOf(gameObject()))
            if (auto* h = parent->GetComponent<SelectionHighlight>()) h->MoveHighlight();
    // Stored on every frame, so the highlight moves once per gain of focus, not throughout it.
    wasSelected_ = selected;
}

}  // namespace game
