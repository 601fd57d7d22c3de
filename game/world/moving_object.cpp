#include "game/world/moving_object.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/world/g_strings.h"

namespace game {

void MovingObject::OnEnabled() {
    movingStarted = false;
    if (moveAnim) {
        moveAnim->SetEnabled(true);
        // Our animator keeps its parameters when it is switched on again; a platform that
        // comes back into play must wait for its next car, not ride off empty.
        moveAnim->SetBool("GO", false);
    }
    if (blockCollision) blockCollision->SetActive(false);
}

void MovingObject::OnDisabled() {
    // The platform's road piece is parked while it carries the car (a restart during the
    // ride): the car must not be parked with it. A platform that is being destroyed is
    // still active here; its car goes with the scene, so the hierarchy is left alone.
    if (!gameObject().activeInHierarchy() && main && main->IsChildOf(transform())) {
        DriverLoose(true);
        Release();
    }
}

void MovingObject::OnCollisionEnter(const engine::Collision& collision) {
    if (movingStarted || !collision.collider) return;
    engine::SceneObject& wheel = collision.gameObject();
    if (!wheel.CompareTag("PlayerWheel") || wheel.layer != GStrings::PlayerInteractionLYR) return;
    engine::Transform* group = wheel.transform().parent();
    engine::Transform* car = group ? group->parent() : nullptr;
    if (!car) return;
    engine::Log::Debug("MovingObjectTriggered");
    wheelGRP = group;
    main = car;
    car->SetParent(&transform(), true);
    for (engine::RigidBody* rb : car->gameObject().GetComponentsInChildren<engine::RigidBody>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    DriverLoose(false);
    movingStarted = true;
    StartRoutine(Ride());
}

engine::Routine MovingObject::Ride() {
    co_await engine::WaitSeconds(0.25f);
    if (moveAnim) moveAnim->SetBool("GO", false);
    co_await engine::WaitSeconds(0.25f);
    if (moveAnim) moveAnim->SetBool("GO", true);
    engine::Log::Debug("MovingAnimationStarted");
    co_await engine::WaitSeconds(kRideTime);
    DriverLoose(true);
    Release();
}

void MovingObject::DriverLoose(bool loose) {
    if (!main) return;
    // The driver figure's parts are on the layer named "Driver".
    const int driver = engine::Layers::NameToLayer("Driver");
    if (driver < 0) return;
    for (engine::RigidBody* rb :
         main->gameObject().GetComponentsInChildren<engine::RigidBody>(true)) {
        if (rb->gameObject().layer != driver) continue;
        for (engine::HingeJoint* hinge : rb->gameObject().GetComponents<engine::HingeJoint>())
            hinge->SetEnabled(loose);
        rb->SetSimulated(loose);
    }
}

void MovingObject::Release() {
    if (!main) return;
    engine::SceneObject* players = engine::SceneObject::Find("/Players");
    main->SetParent(players ? &players->transform() : nullptr, true);
}

}  // namespace game
