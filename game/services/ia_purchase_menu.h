#pragma once
// An empty purchase-menu template: opening it says the purchase service is not enabled,
// and its buttons do nothing.

#include "engine/core/component.h"

namespace game {

class IAPurchaseMenu : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> productList;  ///< a list container
    engine::Ref<engine::SceneObject> sold;

    void OpenMenu();
    void Buy100Coins() {}
    void Buy200Coins() {}
    void Buy400Coins() {}
    void Buy800Coins() {}
    void BuyRemoveAds() {}
    void RestoreAllPurchases() {}
};

}  // namespace game
