#include "app/button_clicker.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace app {

bool ClickButtonNamed(const std::string& name) {
    engine::Button* b = engine::Button::FindActiveByName(name);
    if (!b) {
        engine::Log::Warning("input timeline: no active, interactable button named '" + name + "'");
        return false;
    }
    return b->Click();
}

}  // namespace app
