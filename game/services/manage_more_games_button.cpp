/*
 * Activates or deactivates its own object by language, so a repeated call can also bring the
 * button back.
 */
#include "game/services/manage_more_games_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"

namespace game {

using namespace engine;

void ManageMoreGamesButton::SetMoreGamesVisibility() {
    const bool english = Localization::CurrentLanguage() == "English";
    // Either reference may be unset; the button then keeps its present picture.
    if (moreGamesButton && moreGamesIMGforEnglish) moreGamesButton->sprite = moreGamesIMGforEnglish;
    gameObject().SetActive(english);
}

}  // namespace game
