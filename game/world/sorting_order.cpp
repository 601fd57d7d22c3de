/*
 * Copies Order into the renderer beside it at start; later changes are not applied here.
 */
#include "game/world/sorting_order.h"

#include "engine/render/renderer.h"

namespace game {

void SortingOrder::OnStarted() {
    if (auto* r = GetComponent<engine::Renderer>()) r->sortingOrder = Order;
}

}  // namespace game
