/*
 * Works the switches out afresh on each call, so a changed `source` or asset counts from the next
 * one.
 */
#include "game/services/publisher_switches.h"

#include "game/shell/persistent.h"

namespace game {

PublisherSwitches PublisherSwitches::Current() {
    if (source) return source();
    const auto& data = Persistent::data;
    if (!data) return {};
    return {data->kestova.isActive, data->kestova.videosActive, data->kestova.interstitialsActive};
}

}  // namespace game
