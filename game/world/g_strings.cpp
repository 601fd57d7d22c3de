/*
 * Stores both looked-up layer numbers in shared statics; a failed lookup is logged and its
 * negative number stays stored.
 */
#include "game/world/g_strings.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace game {

void GStrings::Resolve() {
    GroundLYR = engine::Layers::NameToLayer("GroundLYR");
    PlayerInteractionLYR = engine::Layers::NameToLayer("PlayerInteractionLYR");
    if (GroundLYR < 0 || PlayerInteractionLYR < 0)
        engine::Log::Warning(engine::Str("GStrings: layer missing (GroundLYR ", GroundLYR,
                                         ", PlayerInteractionLYR ", PlayerInteractionLYR, ")"));
}

}  // namespace game
