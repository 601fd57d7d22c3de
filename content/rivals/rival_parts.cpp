/*
 * Equips race cars to act as rivals and builds the ghost car that replays a level's record.
 * AddRivalParts is the entry for a level: it registers a part builder for the cars, then makes a
 * slot holding both a recipe for further ghosts and a first ghost. Recipe and first ghost share
 * BuildGhostInto, which loads the record before anything is drawn, because LookOf takes the car
 * from it. Pictures, wheels and driver are then attached and their transforms handed to the replay
 * player.
 */
#include "content/rivals/rival_parts.h"

#include <algorithm>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/drivers/driver_templates.h"
#include "content/layers.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/progress/keys.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/disable_enemy_collision_on_start.h"
#include "game/rivals/rv_ai_player.h"
#include "game/rivals/rv_data_manager.h"
#include "game/rivals/rv_ghost_character_spawner.h"
#include "game/rivals/rv_ghost_slot.h"
#include "game/rivals/rv_input_data_manager.h"
#include "game/rivals/rv_replay_player.h"
#include "game/rivals/rv_rival_player.h"
#include "game/vehicle/car_controller.h"

namespace content {

using namespace engine;

namespace {

/// The art's wheel pictures show a tyre of this radius at scale 1, m.
constexpr float kWheelArtRadius = 0.5f;

// The layer is set on each part as it is made, not just on the root. The position is local to the
// parent.
SceneObject* GhostPart(const std::string& name, Transform& parent, Vec2 at) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->layer = kGhostLayer;
    o->transform().SetLocalPosition(at);
    return o;
}

// Ghosts have a sorting layer of their own, so the order only ranks pictures within that layer.
// The tint is applied to each picture separately.
SpriteRenderer* GhostPicture(SceneObject& o, const std::string& sprite, int order) {
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = "GhostVehicle";
    sr->sortingOrder = order;
    sr->color = GhostTint();
    return sr;
}

}  // namespace

// Only registers the callback; the components are added when it is run with a car's parts.
void AddRivalCarParts() {
    AddCarPartBuilder("rivals", [](const CarParts& car) {
        auto* cc = car.body->GetComponent<game::CarController>();
        if (auto* spawner = car.body->GetComponent<game::CharacterSpawner>()) {
            SetDriverModels(*spawner);
            // A body without this child leaves the spawner's own hipPosition as it was.
            if (Transform* seat = car.body->transform().Find("HipPosition"))
                spawner->hipPosition = seat;
            spawner->bwMat = PreviousRunMaterial();
        }
        car.body->AddComponent<game::RV_RivalPlayer>();  // every race car may race as a rival
        // The AI player and the input recorder below are given the same CarController, the one on
        // this body.
        auto* rival = car.body->AddComponent<game::RV_AIPlayer>();
        rival->carController = cc;
        rival->bwMat = PreviousRunMaterial();
        rival->roadLayer = CarGroundMask();

        // The pose data sits on the root, since it covers body and wheels, while the input data
        // sits on the body. The driven wheel is taken as the rear one.
        auto* poses = car.root->AddComponent<game::RV_DataManager>();
        poses->carRoot = &car.root->transform();
        poses->carBody = &car.body->transform();
        poses->carFrontWheel = &car.frontWheel->transform();
        poses->carRearWheel = &car.driveWheel->transform();

        auto* inputs = car.body->AddComponent<game::RV_InputDataManager>();
        inputs->carRoot = &car.root->transform();
        inputs->carController = cc;

        // The computer cars' hull (the player's car uses "Collider").
        if (Transform* hull = car.body->transform().Find("AICollider"))
            hull->gameObject().AddComponent<game::DisableEnemyCollisionOnStart>();
    });
}

namespace {

/// The car a ghost wears: the record's when it names one of the catalogue, else the car the
/// player drives now (older records name none).
struct GhostLook {
    // Null only when the catalogue lacks even the fallback car. The character goes along because
    // it also selects the wheel set and the driver.
    const CarData* car = nullptr;
    int character = 0;
};

// Tries the record first, then the player's saved choice, then the first car of that family. The
// returned character always belongs to the same family as the car.
GhostLook LookOf(const game::RV_ReplayPlayer& player) {
    const CarCatalogue& cat = CarCatalogue::Get();
    auto carOf = [&](int character, int car) {
        return character < 3 ? cat.Hero(car) : cat.Rival(car);
    };
    if (const auto& d = player.carData) {
        const int character = d->selectedCharacterIndex;
        // A character outside 0 to 3 is passed over silently; a valid character with an unknown
        // car is logged. Both end up with the player's car.
        if (character >= 0 && character <= 3) {
            if (const CarData* car = carOf(character, d->selectedCarIndex)) return {car, character};
            engine::Log::Warning(engine::Str("ghost: the record's car ", d->selectedCarIndex,
                                             " of character ", character,
                                             " is not in the catalogue; showing the player's"));
        }
    }
    // The saved id is clamped, so 5 is treated as 3 and selects a rival car.
    const int character = std::clamp(game::Keys::CharacterID.Get(), 0, 3);
    const CarData* car = carOf(character, character < 3 ? game::Keys::SelectedCar.Get()
                                                        : game::Keys::SelectedMogwitCar.Get());
    if (!car) car = character < 3 ? cat.Hero(0) : cat.Rival(0);
    return {car, character};
}

// Works on a root supplied by the caller, so the slot's recipe and BuildGhostCar give the same
// result. Name and layer are set here because the recipe's root has not been through
// BuildGhostCar.
void BuildGhostInto(SceneObject& root, int level) {
    root.name = "GhostCar";
    root.layer = kGhostLayer;
    auto* player = root.AddComponent<game::RV_ReplayPlayer>();
    player->carRoot = &root.transform();
    player->Load(level);  // the record decides the car the ghost wears
    const GhostLook look = LookOf(*player);
    if (!look.car) {              // no catalogue: nothing to draw it as
        player->carData.reset();  // so it removes itself when it starts
        return;
    }
    const CarData& data = *look.car;
    const CarCatalogue& cat = CarCatalogue::Get();
    // Filled in catalogue order, so an index into materials equals the paint's index.
    for (size_t i = 0; i < cat.paints.size(); ++i)
        player->materials.push_back(PaintMaterial(static_cast<int>(i)));

    SceneObject* body = GhostPart("Body", root.transform(), {});
    player->carBody = &body->transform();
    player->bodySprite = GhostPicture(*body, data.bodySprite, 0);
    GhostPicture(*GhostPart("Trim", body->transform(), {}), data.trimSprite, 1);
    // Drawing order from back to front: the extra part at -1, the body and the extra's trim at 0,
    // the body's trim at 1 and the wheels at 3.
    if (data.extra) {
        SceneObject* extra = GhostPart("BodyExtra", body->transform(), data.extra->position);
        player->bodyExtra = GhostPicture(*extra, data.extra->sprite, -1);
        GhostPicture(*GhostPart("Trim", extra->transform(), {}), data.extra->trim, 0);
    }

    // Character 3 uses a wheel list of its own. Only the first entry of the chosen list is shown.
    const auto& wheels = look.character < 3 ? data.wheelUpgrade : data.mogwitsWheelUpgrade;
    auto wheel = [&](const char* name, const WheelData& w) {
        SceneObject* o = GhostPart(name, root.transform(), w.position);
        // A radius of 0.4 gives 0.4 / 0.5 = 0.8.
        const float scale = w.radius / kWheelArtRadius;
        o->transform().SetLocalScale({scale, scale, 1});
        GhostPicture(*o, wheels.empty() ? "" : wheels.front(), 3);
        return &o->transform();
    };
    player->carFrontWheel = wheel("FrontWheel", data.front);
    player->carRearWheel = wheel("RearWheel", data.back);

    // The seat is a child of the body, so the driver follows the body's movement and not just the
    // root's.
    SceneObject* seat = GhostPart("GhostDriver", body->transform(), data.hip);
    auto* spawner = seat->AddComponent<game::RV_GhostCharacterSpawner>();
    spawner->hipPos = &seat->transform();
    DriverLook driver;
    driver.physics = false;
    driver.tint = GhostTint();
    driver.sortingLayer = "GhostVehicle";
    // The list holds a single driver. Characters 0 to 2 get their own template and character 3
    // gets template 0.
    spawner->characters = {DriverTemplate(look.character <= 2 ? look.character : 0, driver)};
}

}  // namespace

// Without a usable car the returned root carries only the replay player, with no pictures or
// driver.
SceneObject* BuildGhostCar(int level) {
    SceneObject* root = SceneObject::Create("GhostCar");
    BuildGhostInto(*root, level);
    return root;
}

void AddRivalParts(int level) {
    AddRivalCarParts();
    auto* slot = SceneObject::Create("GhostSlot")->AddComponent<game::RV_GhostSlot>();
    // The level is captured by value, so the recipe stays valid after this function returns. Each
    // run loads the record anew and picks the car again, so a later ghost may look different from
    // the first.
    slot->ghost = {"GhostCar", [level](SceneObject& root) { BuildGhostInto(root, level); }};
    slot->current = BuildGhostCar(level);
}

}  // namespace content
