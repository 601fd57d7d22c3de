#pragma once
// Engine-internal: Box2D's contact listener, contact filter and destruction listener. It
// only records and filters: contact begin/end become events per collider pair, dispatched
// later by PhysicsWorld, so no game code runs inside Box2D. The filter applies the layer
// collision matrix (Box2D's own filter bits are 16 wide; we have 32 layers).

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider;

class ContactRecorder final : public b2ContactListener,
                              public b2ContactFilter,
                              public b2DestructionListener {
  public:
    explicit ContactRecorder(const std::array<uint32_t, 32>& layerMasks) : masks_(layerMasks) {}

    struct Event {
        bool enter = true;     ///< false: exit
        bool trigger = false;  ///< one side is a trigger (decided when the pair began)
        ObjectId a, b;         ///< colliders; a's side is Box2D's fixture A of the first contact
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normal;            ///< from a towards b
        Vec2 relativeVelocity;  ///< b's velocity minus a's
    };

    /// Events in the order Box2D reported them; PhysicsWorld consumes them.
    std::vector<Event> events;

    /// Forgets every pair and event (the world is going away).
    void Clear();
    /// Number of collider pairs touching now (tests).
    size_t PairCount() const { return pairs_.size(); }

    static Collider* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    struct Pair {
        int contacts = 0;  ///< touching Box2D contacts between the two colliders
        bool trigger = false;
    };
    /// Several Box2D contacts (chain children, multi-fixture colliders) make one pair.
    std::unordered_map<uint64_t, Pair> pairs_;
    const std::array<uint32_t, 32>& masks_;
};

}  // namespace engine
