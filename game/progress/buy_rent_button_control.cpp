#include "game/progress/buy_rent_button_control.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

using namespace engine;

namespace {
constexpr Color kHalf{0.5f, 0.5f, 0.5f, 0.5f};

template <class G>
void Remember(const Ref<G>& g, Color& out) {
    if (g) out = g->color;
}
template <class G>
void Paint(const Ref<G>& g, Color c) {
    if (g) g->color = c;
}
}  // namespace

void BuyRentButtonControl::OnCreated() {
    Remember(imageGreen, imageGreenColorActive);
    Remember(imageCoin, imageCoinColorActive);
    Remember(textPrice, textPriceColorActive);
    Remember(textQuantity, textQuantityColorActive);
    Remember(imageStarCoin, imageStarCoinColorActive);
}

void BuyRentButtonControl::MakeActive() {
    if (button) button->interactable = true;
    Paint(imageGreen, imageGreenColorActive);
    Paint(imageCoin, imageCoinColorActive);
    Paint(textPrice, textPriceColorActive);
    Paint(textQuantity, textQuantityColorActive);
    Paint(imageStarCoin, imageStarCoinColorActive);
}

void BuyRentButtonControl::MakeInActive() {
    if (button) button->interactable = false;
    Paint(imageGreen, imageGreenColorActive * kHalf);
    Paint(imageCoin, imageCoinColorActive * kHalf);
    Paint(textQuantity, textQuantityColorActive * kHalf);
    Paint(imageStarCoin, imageStarCoinColorActive * kHalf);
}

}  // namespace game
