/*
 * Fills the run-long statics at creation; creating the component again overwrites both.
 */
#include "game/shell/initialization.h"

#include "engine/platform/publisher_util.h"

namespace game {

void Initialization::OnCreated() {
    data = Data::LoadResource();
    isConnected = engine::PublisherUtil::isOnline();
}

}  // namespace game
