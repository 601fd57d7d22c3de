#pragma once
// The smallest race around a car: a physics world with the project's layers, flat or
// shaped ground on the road layer, a race manager whose fields the test sets (its object
// stays inactive, so none of its own routines run), the paddle input, and the HUD's car
// shadow. Cars come from the real templates of assets/cars.json.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/layers.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/chain_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_joint.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/race/ui_contents.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/shadow_projector.h"
#include "game/vehicle/upgrade_loader.h"

namespace game::test {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Control = CarController::ControlType;

class VehicleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The audio state must outlive the clip caches filled by the car templates (statics
        // go in reverse order of first use).
        (void)engine::Audio::initialized();
        engine::Log::SetEcho(false);
        engine::World::Get().Reset();
        engine::SceneRegistry::Clear();
        engine::Time::Reset();
        engine::PhysicsWorld::Get().Reset();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(7);
        engine::Log::Clear();
        content::DefineLayers();

        SceneObject* gm = SceneObject::Create("GameManager");
        gm->SetActive(false);
        manager = gm->AddComponent<GameManager>();
        GameManager::instance = manager;
        GameManager::carReset = false;

        input = SceneObject::Create("CarInput")->AddComponent<CarInput>();
        SceneObject* hud = SceneObject::Create("HUD");
        auto* contents = hud->AddComponent<UIContents>();
        SceneObject* shadow = SceneObject::Create("CarShadow", &hud->transform());
        shadow->AddComponent<ShadowProjector>();
        contents->carShadow = shadow;
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::PhysicsWorld::Get().Reset();
        GameManager::instance = nullptr;
        GameManager::carReset = false;
        engine::Prefs::DeleteAll();
        engine::Time::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0 / 60.0);
    }

    /// A road piece on the road layer through `surface` (points left to right), with the
    /// road's own surface material unless told otherwise.
    static SceneObject* Ground(std::vector<Vec2> surface,
                               engine::PhysicsMaterial material = engine::PhysicsMaterial{}) {
        SceneObject* g = SceneObject::Create("Ground");
        g->tag = "Ground";
        g->layer = content::kGroundLayer;
        // One-sided chains face up when listed right to left.
        std::vector<Vec2> chain(surface.rbegin(), surface.rend());
        auto* c = g->AddComponent<engine::ChainCollider>();
        c->SetPoints(std::move(chain));
        c->SetMaterial(material);
        return g;
    }
    static SceneObject* FlatGround(engine::PhysicsMaterial material = engine::PhysicsMaterial{}) {
        return Ground({{-200, 0}, {5000, 0}}, material);
    }

    /// Puts `t` and its subtree on `layer`, as the race grid does for the player's car.
    static void SetLayer(engine::Transform& t, int layer) {
        t.gameObject().layer = layer;
        for (engine::Transform* c : t.children()) SetLayer(*c, layer);
    }

    /// The player's car `c` with its body at `at`, set up as the race grid does.
    CarController* SpawnPlayer(int c = 0, Vec2 at = {0, 1.2f}, bool rivalGroup = false) {
        SceneObject* car = engine::Instantiate(
            rivalGroup ? content::RivalCarTemplate(c) : content::HeroCarTemplate(c), at);
        SetLayer(car->transform(), content::kPlayerLayer);
        auto* cc = car->GetComponentInChildren<CarController>(true);
        cc->controlType = Control::PLAYER;
        cc->StartNow();
        cc->SetPlayerCar();
        return cc;
    }

    /// A computer-driven car from hero template `c` (or rival-group template `k`).
    static CarController* SpawnComputer(Control type, Vec2 at, int c = 0, bool rivalGroup = false) {
        SceneObject* car = engine::Instantiate(
            rivalGroup ? content::RivalCarTemplate(c) : content::HeroCarTemplate(c), at);
        auto* cc = car->GetComponentInChildren<CarController>(true);
        cc->controlType = type;
        return cc;
    }

    /// Moves the whole car (body, wheels, driver) so that its body is at `at`, at rest.
    static void Place(CarController* cc, Vec2 at) {
        const Vec2 delta = at - cc->rb->position();
        for (auto* body : cc->transform().parent()->GetComponentsInChildren<engine::RigidBody>()) {
            body->SetPosition(body->position() + delta);
            body->SetVelocity({});
            body->SetAngularVelocity(0);
        }
    }

    static UpgradeLoader* LoaderOf(CarController* cc) {
        return cc->GetComponentInParent<UpgradeLoader>(true);
    }

    /// Signed body rotation, degrees in (-180, 180]: + nose up when facing +x.
    static float Pitch(const CarController* cc) {
        return engine::Mathf::DeltaAngle(0.f, cc->transform().rotation());
    }

    GameManager* manager = nullptr;
    CarInput* input = nullptr;
};

/// One call of the landing bonuses.
struct AwardCall {
    int coins;
    std::string txt;
    float delay;
    bool operator==(const AwardCall&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const AwardCall& a) {
    return os << "(" << a.coins << ", \"" << a.txt << "\", " << a.delay << ")";
}

}  // namespace game::test
