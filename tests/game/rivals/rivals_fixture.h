#pragma once
// The smallest world for rivals, replays and drivers: the project's layers and physics,
// a race manager whose fields the test sets (its object stays inactive, so its own
// routines never run), the in-race character selector, the paddle input, a data folder
// of the test's own, and the real car templates with the race's and the rivals' car parts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/cars/car_templates.h"
#include "content/layers.h"
#include "content/race/race_car_parts.h"
#include "content/rivals/rival_parts.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/chain_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/games_service.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/rv_persistent.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"

namespace game::test {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace fs = std::filesystem;

class RivalsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        (void)engine::Audio::initialized();  // outlives the templates' clip caches
        engine::Log::SetEcho(false);
        engine::World::Get().Reset();
        engine::SceneRegistry::Clear();
        engine::Time::Reset();
        engine::PhysicsWorld::Get().Reset();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(11);
        engine::Log::Clear();
        // A race scene signs in to the games service; its player name must not leak into
        // the next test's friend names.
        engine::GamesService::Reset();
        content::DefineLayers();
        content::AddRaceCarParts();
        content::AddRivalCarParts();
        RV_Persistent::isRecordingMode = false;
        CharacterSelectionInGame::friends.clear();

        // The process id keeps parallel runs of the suite (several build folders) apart.
        dir = fs::temp_directory_path() /
              ("hillvex-rivals-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::persistentDataPath = dir.string();

        engine::World::ConstructionScope scope;
        SceneObject* gmObj = SceneObject::Create("GameManager");
        gmObj->tag = "GameManager";
        gmObj->SetActive(false);
        gm = gmObj->AddComponent<GameManager>();
        GameManager::instance = gm;
        input = SceneObject::Create("CarInput")->AddComponent<CarInput>();
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::PhysicsWorld::Get().Reset();
        GameManager::instance = nullptr;
        engine::Prefs::DeleteAll();
        engine::Time::Reset();
        engine::Time::timeScale = 1;
        RV_Persistent::isRecordingMode = false;
        engine::GamesService::Reset();
        engine::Application::persistentDataPath.clear();
        fs::remove_all(dir);
    }

    /// The in-race character selector for `character` (created now, as a race scene does).
    CharacterSelectionInGame* Selector(int character) {
        engine::Prefs::SetInt("CharacterID", character);
        SceneObject* o = SceneObject::Create("GameController");
        o->tag = "GameController";
        return o->AddComponent<CharacterSelectionInGame>();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0 / 60.0);
    }

    static SceneObject* FlatGround(float y = 0) {
        SceneObject* g = SceneObject::Create("Ground");
        g->tag = "Ground";
        g->layer = content::kGroundLayer;
        g->AddComponent<engine::ChainCollider>()->SetPoints({{5000, y}, {-200, y}});
        return g;
    }

    /// Car `c` with its body at `at`, driven by `type` (the player's is made the
    /// player's car as the race grid does).
    CarController* Car(CarController::ControlType type, Vec2 at = {0, 1.2f}, int c = 0) {
        SceneObject* car = engine::Instantiate(content::HeroCarTemplate(c), at);
        auto* cc = car->GetComponentInChildren<CarController>(true);
        cc->controlType = type;
        if (type == CarController::ControlType::PLAYER) {
            cc->StartNow();
            cc->SetPlayerCar();
        } else {
            cc->gameObject().tag = "Untagged";
        }
        return cc;
    }

    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir;
    GameManager* gm = nullptr;
    CarInput* input = nullptr;
};

}  // namespace game::test
