/*
 * Compares each toggle's object name with the current language, exactly and with case, to decide
 * which one is on.
 */
#include "game/shell/language_default_toggle.h"

#include "engine/ui/localization.h"
#include "engine/ui/toggle.h"

namespace game {

using namespace engine;

void LanguageDefaultToggle::OnEnabled() {
    const std::string language = Localization::CurrentLanguage();
    for (auto& t : toggles) {
        if (!t) continue;
        if (t->gameObject().name == language) {
            t->SetIsOnWithoutNotify(true);
            // Raised by hand, so the handlers run even if the toggle was already on.
            t->onValueChanged.Raise(true);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace game
