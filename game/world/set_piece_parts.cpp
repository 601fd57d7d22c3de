#include "game/world/set_piece_parts.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game {

void SetPieceParts::SetType(const Parts& parts, engine::BodyType type) {
    for (const auto& p : parts)
        if (p) p->SetBodyType(type);
}

void SetPieceParts::RestoreOne(engine::RigidBody& body, bool known, engine::Vec2 position,
                               float rotation) {
    body.SetBodyType(engine::BodyType::Kinematic);
    // A kinematic body keeps the velocity it had as a dynamic one: stop it, or the part
    // would drift off at its falling speed.
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    if (!known) return;
    engine::Transform& t = body.transform();
    t.SetLocalPosition({position.x, position.y, t.localPosition().z});
    t.SetLocalRotation(rotation);
}

void SetPieceParts::LocalPose(const engine::RigidBody& part, engine::Vec2& position,
                              float& rotation) {
    position = part.transform().localPosition().xy();
    rotation = part.transform().localRotation();
}

void SetPieceParts::Switch(engine::Collider* collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

bool SetPieceParts::IsPickup(const engine::Collider& collider) {
    return collider.CompareTag("CoinTrigger");
}

}  // namespace game
