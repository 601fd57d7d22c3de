/*
 * Logs an error in place of opening a purchase window and changes nothing else.
 */
#include "game/services/ia_purchase_menu.h"

#include "engine/core/log.h"

namespace game {

void IAPurchaseMenu::OpenMenu() {
    engine::Log::Error(
        "<b>(IAP)</b> Error: Can't open IAP window because In-App Purchase is not enabled in "
        "services.");
}

}  // namespace game
