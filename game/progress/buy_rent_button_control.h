#pragma once
// Dims a price button while what it sells cannot be had (the coin store's packs before the
// store is ready): not clickable, and its pictures and quantity at half their colour.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BuyRentButtonControl : public engine::Component {
  public:
    std::string identifier;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> imageGreen, imageCoin;
    engine::Ref<engine::Text> textPrice, textQuantity;
    engine::Ref<engine::Image> imageStarCoin;

    /// The five graphics' colours when active, remembered when the control is created.
    engine::Color imageGreenColorActive, imageCoinColorActive, textPriceColorActive,
        textQuantityColorActive, imageStarCoinColorActive;
    engine::Color colorActive = engine::Color::white();
    engine::Color colorInactive{1, 1, 1, 0.5f};

    /// Clickable, every graphic in its active colour.
    void MakeActive();
    /// Not clickable; the pictures and the quantity at their active colour x 0.5 (all four
    /// channels); the price text keeps its colour.
    void MakeInActive();

    /// Remembers the active colours (also when the first MakeActive/MakeInActive comes
    /// before the control's own OnCreated).
    void OnCreated() override;

  private:
    void RememberActiveColors();
    bool remembered_ = false;
};

}  // namespace game
