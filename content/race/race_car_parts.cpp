/*
 * Registers a builder that equips a car with the parts a race needs to wreck it. For each car it
 * makes one hidden explosion under the body, then looks up named children of the body and attaches
 * the crash, roof and hull components to those it finds. The crash and hull components share that
 * one explosion.
 */
#include "content/race/race_car_parts.h"

#include "content/cars/car_templates.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprites.h"
#include "game/race/car_crash.h"
#include "game/race/dead_trigger.h"
#include "game/rivals/destroy_ai.h"

namespace content {

using namespace engine;

namespace {

/// The explosion shown when a car drives into a kill zone.
SceneObject* Explosion(SceneObject& body) {
    SceneObject* o = SceneObject::Create("CarDestroy", &body.transform());
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = {0.5f, 1.1f};
    ps->main.startSpeed = {3, 8};
    ps->main.startSize = {0.3f, 0.8f};
    ps->main.startColor = {Color::Hex(0xffb347), Color::Hex(0x5a5a5a)};
    ps->main.gravityModifier = 0.4f;
    // World space lets the debris stay where it was thrown instead of moving with the car.
    ps->main.simulationSpace = ParticleSpace::World;
    // With no steady rate, all particles come from the burst at time 0.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0.f, 40, 1, 0.01f});
    ps->shape.angle = 180;
    ps->texture = Sprites::Get("fx_debris");
    ps->sortingLayerName = "Pickups";
    // Kept off so that nothing bursts until a component switches it on.
    o->SetActive(false);
    return o;
}

}  // namespace

void AddRaceCarParts() {
    AddCarPartBuilder("race", [](const CarParts& car) {
        Transform& body = car.body->transform();
        SceneObject* boom = Explosion(*car.body);
        // A body without this child gets no crash detector; the trim and extra pieces are likewise
        // listed only where present.
        if (Transform* pickup = body.Find("CoinTrigger")) {
            auto* crash = pickup->gameObject().AddComponent<game::CarCrash>();
            crash->carDestroyParticle = boom;
            crash->carIdentity = car.nameTag;
            crash->carBodyParts.emplace_back(car.body);
            if (Transform* trim = body.Find("Trim"))
                crash->carBodyParts.emplace_back(&trim->gameObject());
            if (Transform* extra = body.Find("BodyExtra"))
                crash->carBodyParts.emplace_back(&extra->gameObject());
        }
        if (Transform* roof = body.Find("DeadTrigger"))
            roof->gameObject().AddComponent<game::DeadTrigger>();
        if (Transform* hull = body.Find("AICollider"))
            hull->gameObject().AddComponent<game::DestroyAI>()->carDestroyParticle = boom;
    });
}

}  // namespace content
