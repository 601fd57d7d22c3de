/*
 * Removes a car shortly after it meets a destroy zone (1 s) or a crash point (0.5 s). Both paths
 * share playerCrash, which keeps further hits from scheduling another removal until a collision
 * with the ground ends and clears it.
 */
#include "game/rivals/destroy_ai.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"

namespace game {

using namespace engine;

void DestroyAI::OnEnabled() {
    manager = GameManager::instance;
    carController = GetComponentInParent<CarController>();
}

// For root/body/part, the part gets the root. With a single parent above, that parent is taken;
// with none the result is null and nothing is destroyed.
SceneObject* DestroyAI::CarRoot() const {
    Transform* t = transform().parent();
    if (t && t->parent()) t = t->parent();
    return t ? &t->gameObject() : nullptr;
}

void DestroyAI::OnCollisionEnter(const Collision& c) {
    if (playerCrash || !c.collider || !c.collider->CompareTag("DestroyZone")) return;
    if (carDestroyParticle) carDestroyParticle->SetActive(true);
    playerCrash = true;
    if (SceneObject* root = CarRoot()) Destroy(root, 1.f);
}

void DestroyAI::OnCollisionExit(const Collision& c) {
    if (!c.collider || !c.collider->CompareTag("Ground")) return;
    collisionTime = 0;
    playerCrash = false;  // a destruction already on its way still happens
}

void DestroyAI::OnTriggerEnter(Collider& other) {
    if (playerCrash || !other.CompareTag("CrashPoint")) return;
    playerCrash = true;
    if (SceneObject* root = CarRoot()) Destroy(root, 0.5f);
}

}  // namespace game
