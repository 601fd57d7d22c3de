/*
 * Compares the stored choice with each slot's value; entries beyond the shorter list are left
 * alone.
 */
#include "game/progress/picker_highlight.h"

#include "engine/ui/image.h"

namespace game {

void PickerHighlight::Refresh() {
    const int chosen = key.Get();
    for (size_t i = 0; i < frames.size() && i < values.size(); ++i)
        if (frames[i]) frames[i]->sprite = values[i] == chosen ? chosenFrame : plainFrame;
}

}  // namespace game
