/*
 * Gives a button the keyboard focus at the end of the frame through a routine, started only while
 * the group is active in the hierarchy.
 */
#include "game/progress/selection_highlight.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

void SelectionHighlight::OnCreated() { rectTransform = GetComponent<RectTransform>(); }

void SelectionHighlight::SelectChild(Button* button) {
    if (gameObject().activeInHierarchy()) StartRoutine(SelectAtEndOfFrame(button));
}

Routine SelectionHighlight::SelectAtEndOfFrame(Ref<Button> button) {
    co_await WaitEndOfFrame();
    // The button may be gone by then.
    if (!button) co_return;
    button->Select();
    Log::Debug(Str("Child button selected = ", button->gameObject().name));
}

}  // namespace game
