/*
 * Forwards the scene-wide physics calls to the one PhysicsWorld and turns a Box2D ray cast into a
 * RaycastHit. Only the ray cast syncs the world first; the gravity and layer calls just read or
 * change settings. A callback object filters and collects the hit, and results are filled in after
 * the cast ends.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/internal/contact_recorder.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Keeps the closest fixture on a layer of the mask.
class ClosestHit final : public b2RayCastCallback {
  public:
    explicit ClosestHit(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const Collider* c = ContactRecorder::ColliderOf(fixture);
        if (!c || !((mask_ >> c->filterLayer()) & 1u)) return -1.f;  // not there: go on
        hit = fixture;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        // Box2D reports fixtures in no fixed order; the returned fraction shortens the ray. After
        // a hit at 0.6, one at 0.3 replaces it and one at 0.8 is dropped.
        return fraction;  // only closer hits from now on
    }
    b2Fixture* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.f;

  private:
    uint32_t mask_;
};

}  // namespace

Vec2 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(Vec2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit out;
    const float len = direction.magnitude();
    // The negated tests reject NaN too, and a zero length never reaches the division below.
    if (!(len > 0.f) || !(distance > 0.f) || layerMask == 0) return out;
    PhysicsWorld& pw = PhysicsWorld::Get();
    // Moved transforms must reach Box2D before the cast. This may also dispatch pending contact
    // callbacks.
    pw.Sync();
    const float reach = std::min(distance, kMaxRayLength);
    const Vec2 end = origin + direction / len * reach;
    ClosestHit cb(layerMask);
    pw.b2()->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!cb.hit) return out;
    out.collider = ContactRecorder::ColliderOf(cb.hit);
    out.rigidbody = out.collider->attachedRigidbody();
    out.point = {cb.point.x, cb.point.y};
    out.normal = {cb.normal.x, cb.normal.y};
    out.fraction = cb.fraction;
    // The fraction refers to the capped reach: 0.25 of a 40 m ray is 10 m.
    out.distance = cb.fraction * reach;
    return out;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerB < 0 || layerB >= 32) return false;
    return !((PhysicsWorld::Get().LayerMask(layerA) >> layerB) & 1u);
}

uint32_t Physics::GetLayerCollisionMask(int layer) { return PhysicsWorld::Get().LayerMask(layer); }

}  // namespace engine
