/*
 * Shows one page at a time, from the first on each enabling, and tells the race manager when the
 * last is passed.
 */
#include "game/race/tutorial_pages.h"

#include "engine/core/scene_object.h"
#include "game/race/game_manager.h"

namespace game {

void TutorialPages::OnEnabled() { Show(0); }

void TutorialPages::Next() {
    // With an empty list the first press completes the tutorial.
    if (page_ + 1 < static_cast<int>(pages.size())) {
        Show(page_ + 1);
        return;
    }
    if (GameManager* gm = GameManager::instance) gm->TutorialComplete();
}

void TutorialPages::Show(int page) {
    page_ = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
}

}  // namespace game
