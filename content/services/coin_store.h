#pragma once
// The coin store panel: six coin packs with the store's local prices, the balance and a
// close button, with its controller (InAppController) and price panel (InAppPriceSet).
// The race's panel switcher and the menu hub show it as a screen (it carries a ScreenItem);
// the prices are filled each time it is shown.

#include <functional>

#include "engine/core/world.h"

namespace content {

struct CoinStoreOptions {
    /// What the close button does after the panel hides (empty: the race's switcher
    /// closes its shop screen).
    std::function<void()> onClose;
    /// False when the scene keeps its coin store controller on an object of its own.
    bool withController = true;
};

/// The coin store as a template (the race manager's `shop`).
engine::Template CoinStoreTemplate();

/// Builds the coin store into `store` (a new root object).
void BuildCoinStore(engine::SceneObject& store, const CoinStoreOptions& options = {});

}  // namespace content
