#pragma once
// The coin store panel: six coin packs with the store's local prices, the balance and a
// close button, with its controller (InAppController) and price panel (InAppPriceSet).
// The race's panel switcher shows it as a screen (it carries a ScreenItem); the prices are
// filled each time it is shown.

#include "engine/core/world.h"

namespace content {

/// The coin store as a template (the race manager's `shop`).
engine::Template CoinStoreTemplate();

/// Builds the coin store into `store` (a new root object).
void BuildCoinStore(engine::SceneObject& store);

}  // namespace content
