#pragma once
// A clean world, physics world and store per test; a race manager that never wakes up
// (its fields and operations are there, its own start-up does not run); a road of flat
// pieces laid out by the game's own layout step; a car stand-in whose pickup collider the
// road triggers see.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layers.h"
#include "content/levels/level_file.h"
#include "content/levels/terrain_kit.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/prefs.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/world/ground_piece.h"
#include "game/world/particle_spawner.h"
#include "game/world/update_milestone.h"
#include "game/world/vantor_sequencial.h"

namespace game::test {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::World::Get().Reset();
        engine::SceneRegistry::Clear();
        engine::Time::Reset();
        engine::PhysicsWorld::Get().Reset();
        engine::Prefs::DeleteAll();
        engine::Log::Clear();
        content::DefineLayers();
        SceneObject* o = SceneObject::Create("GameManager");
        o->SetActive(false);
        gm = o->AddComponent<GameManager>();
        GameManager::instance = gm;
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::PhysicsWorld::Get().Reset();
        engine::Prefs::DeleteAll();
        GameManager::instance = nullptr;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0 / 60.0);
    }

    /// A road of `pieces` flat pieces of level `level` (the selected level), with one
    /// coin at x = 50 on each piece, started and laid for a fresh start. The generator
    /// follows `car`. `selected` is the stored level choice (-1: `level`).
    VantorSequencial* Road(int pieces, int level = 0, int selected = -1) {
        Keys::SelectedLevel.Set(selected < 0 ? level : selected);
        content::LevelData data = content::LevelFile::Fallback(level, pieces);
        for (auto& p : data.pieces) p.coins = {{{50.f, 1.3f}}};
        content::TerrainArt art;
        art.pictures = false;
        {
            engine::World::ConstructionScope scope;
            SceneObject* pool = SceneObject::Create("GroundContainer");
            SceneObject* main = SceneObject::Create("MainTerrain");
            main->tag = "RoadSpawner";
            road = main->AddComponent<VantorSequencial>();
            road->thisTheme = level;
            for (int i = 0; i < pieces; ++i)
                road->terrains.emplace_back(
                    content::TerrainKit::BuildRoadPiece(pool->transform(), data, i, art));
            road->groundContainer = &pool->transform();
            pool->AddComponent<UpdateMilestone>()->UpdateMilestonesFules();
            pool->SetActive(false);
            cover = SceneObject::Create("LoadingBackGround");
            road->loadingBackGround = cover;
            car = SceneObject::Create("Car");
            car->transform().SetPosition({15, 5, 0});
            road->follow = &car->transform();
        }
        Frames(1);
        return road;
    }

    /// Moves the followed car to `x` in 5 m steps, one frame each (the window shifts at
    /// most once per frame, as when driving).
    void DriveTo(float x) {
        for (float at = car->transform().position().x; at < x;) {
            at = std::min(x, at + 5.f);
            car->transform().SetPosition({at, 5, 0});
            Frames(1);
        }
    }

    /// Index in `terrains` of a piece in play (-1 when none).
    int IndexOf(const engine::Ref<GroundPiece>& piece) const {
        for (size_t i = 0; i < road->terrains.size(); ++i)
            if (road->terrains[i] == piece) return static_cast<int>(i);
        return -1;
    }
    std::vector<int> Window() const {
        return {IndexOf(road->leftGround), IndexOf(road->middleGround), IndexOf(road->rightGround)};
    }
    engine::Transform* PieceChild(int piece, const std::string& path) const {
        return road->terrains[static_cast<size_t>(piece)]->transform().Find(path);
    }
    ParticleSpawner* Checkpoint(int piece) const {
        engine::Transform* t = PieceChild(piece, "RoadObjects/HightScore/ParticleTrigger");
        return t ? t->gameObject().GetComponent<ParticleSpawner>() : nullptr;
    }

    /// A car that never wakes up, driven by `type`, with its pickup collider "CoinTrigger".
    engine::BoxCollider* PickupCollider(CarController::ControlType type) {
        SceneObject* root = SceneObject::Create("OtherCar");
        root->SetActive(false);
        root->AddComponent<CarController>()->controlType = type;
        SceneObject* pickup = SceneObject::Create("CoinTrigger", &root->transform());
        pickup->tag = "CoinTrigger";
        return pickup->AddComponent<engine::BoxCollider>();
    }

    GameManager* gm = nullptr;
    VantorSequencial* road = nullptr;
    SceneObject* car = nullptr;
    SceneObject* cover = nullptr;
};

}  // namespace game::test
