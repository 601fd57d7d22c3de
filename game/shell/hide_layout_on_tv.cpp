/*
 * Waits two frames and writes a debug line, without touching any object.
 */
#include "game/shell/hide_layout_on_tv.h"

#include "engine/core/log.h"

namespace game {

engine::Routine HideLayoutOnTV::HideLayout() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::Log::Debug("Layout Disabled");
}

}  // namespace game
