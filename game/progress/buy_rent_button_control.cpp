/*
 * Switches a price button between its active and dimmed looks. Both looks are computed from
 * colours captured once, before the first repaint, so repeated calls never darken the graphics
 * further.
 */
#include "game/progress/buy_rent_button_control.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

using namespace engine;

namespace {
constexpr Color kHalf{0.5f, 0.5f, 0.5f, 0.5f};

// A graphic that is not assigned leaves `out` at its present value, and Paint skips it likewise.
template <class G>
void Remember(const Ref<G>& g, Color& out) {
    if (g) out = g->color;
}
template <class G>
void Paint(const Ref<G>& g, Color c) {
    if (g) g->color = c;
}
}  // namespace

void BuyRentButtonControl::OnCreated() { RememberActiveColors(); }

void BuyRentButtonControl::RememberActiveColors() {
    // Once: a panel that dims its buttons before their own set-up has run must not make
    // the dimmed look the active one.
    if (remembered_) return;
    remembered_ = true;
    Remember(imageGreen, imageGreenColorActive);
    Remember(imageCoin, imageCoinColorActive);
    Remember(textPrice, textPriceColorActive);
    Remember(textQuantity, textQuantityColorActive);
    Remember(imageStarCoin, imageStarCoinColorActive);
}

void BuyRentButtonControl::MakeActive() {
    RememberActiveColors();
    if (button) button->interactable = true;
    Paint(imageGreen, imageGreenColorActive);
    Paint(imageCoin, imageCoinColorActive);
    Paint(textPrice, textPriceColorActive);
    Paint(textQuantity, textQuantityColorActive);
    Paint(imageStarCoin, imageStarCoinColorActive);
}

void BuyRentButtonControl::MakeInActive() {
    RememberActiveColors();
    if (button) button->interactable = false;
    // Multiplies channel by channel: an active colour of (0.8, 0.6, 0.4, 1) becomes (0.4, 0.3,
    // 0.2, 0.5). The remembered colour itself stays untouched for MakeActive.
    Paint(imageGreen, imageGreenColorActive * kHalf);
    Paint(imageCoin, imageCoinColorActive * kHalf);
    Paint(textQuantity, textQuantityColorActive * kHalf);
    Paint(imageStarCoin, imageStarCoinColorActive * kHalf);
}

}  // namespace game
