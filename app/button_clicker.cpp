#include "app/button_clicker.h"

#include "engine/core/log.h"

namespace app {
bool ClickButtonNamed(const std::string& name) {
    // Wired to the UI's buttons once the UI layer is in.
    engine::Log::Warning("no active button named '" + name + "' to click");
    return false;
}
}  // namespace app
