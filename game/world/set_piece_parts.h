#pragma once
// What the bridges, fences and falling parts of the set pieces share: switching a list of
// rigid bodies between rest and motion, and putting them back where they rested.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class BoxCollider;
class Collider;
class RigidBody;
enum class BodyType;
}  // namespace engine

namespace game {

class SetPieceParts {
  public:
    using Parts = std::vector<engine::Ref<engine::RigidBody>>;

    /// Every part that still exists gets `type`.
    static void SetType(const Parts& parts, engine::BodyType type);
    /// Appends each part's local pose to `out` as a record of type R (position, rotation).
    template <class R>
    static void Record(const Parts& parts, std::vector<R>& out) {
        for (const auto& p : parts) out.push_back(Pose<R>(p));
    }
    /// Makes every part kinematic and at rest, and puts part i back to record i (records
    /// taken in the same order; parts beyond the records stay where they are).
    template <class R>
    static void Restore(const Parts& parts, const std::vector<R>& records) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i])
                RestoreOne(*parts[i], i < records.size(),
                           i < records.size() ? records[i].position : engine::Vec2{},
                           i < records.size() ? records[i].rotation : 0.f);
    }
    /// Puts one body at rest (kinematic, no velocity) at a local pose, when `known`.
    static void RestoreOne(engine::RigidBody& body, bool known, engine::Vec2 position,
                           float rotation);
    /// Enables or disables a collider when there is one.
    static void Switch(engine::Collider* collider, bool on);
    /// The collider tagged "CoinTrigger" is a car's pickup collider.
    static bool IsPickup(const engine::Collider& collider);

  private:
    template <class R>
    static R Pose(const engine::Ref<engine::RigidBody>& part) {
        R r{};
        if (part) LocalPose(*part, r.position, r.rotation);
        return r;
    }
    static void LocalPose(const engine::RigidBody& part, engine::Vec2& position, float& rotation);
};

}  // namespace game
