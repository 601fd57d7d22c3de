/*
 * Supplies the contact test for Crushable: pickup colliders and ground-tagged colliders break the
 * statue.
 */
#include "game/world/statue_crush.h"

#include "engine/physics/collider.h"
#include "game/world/set_piece_parts.h"

namespace game {

bool StatueCrush::BreaksOn(engine::Collider& other) const {
    return SetPieceParts::IsPickup(other) || other.CompareTag("Ground");
}

}  // namespace game
