#include "content/rivals/rival_parts.h"

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/drivers/driver_templates.h"
#include "content/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/progress/keys.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/disable_enemy_collision_on_start.h"
#include "game/rivals/rv_ai_player.h"
#include "game/rivals/rv_data_manager.h"
#include "game/rivals/rv_ghost_character_spawner.h"
#include "game/rivals/rv_input_data_manager.h"
#include "game/rivals/rv_replay_player.h"
#include "game/rivals/rv_rival_player.h"
#include "game/vehicle/car_controller.h"

namespace content {

using namespace engine;

namespace {

/// The art's wheel pictures show a tyre of this radius at scale 1, m.
constexpr float kWheelArtRadius = 0.5f;

SceneObject* GhostPart(const std::string& name, Transform& parent, Vec2 at) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->layer = kGhostLayer;
    o->transform().SetLocalPosition(at);
    return o;
}

SpriteRenderer* GhostPicture(SceneObject& o, const std::string& sprite, int order) {
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = "GhostVehicle";
    sr->sortingOrder = order;
    sr->color = GhostTint();
    return sr;
}

}  // namespace

void AddRivalCarParts() {
    AddCarPartBuilder("rivals", [](const CarParts& car) {
        auto* cc = car.body->GetComponent<game::CarController>();
        if (auto* spawner = car.body->GetComponent<game::CharacterSpawner>()) {
            SetDriverModels(*spawner);
            if (Transform* seat = car.body->transform().Find("HipPosition"))
                spawner->hipPosition = seat;
            spawner->bwMat = PreviousRunMaterial();
        }
        car.body->AddComponent<game::RV_RivalPlayer>();  // every race car may race as a rival
        auto* rival = car.body->AddComponent<game::RV_AIPlayer>();
        rival->carController = cc;
        rival->bwMat = PreviousRunMaterial();
        rival->roadLayer = CarGroundMask();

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

SceneObject* BuildGhostCar() {
    const int character = game::Keys::CharacterID.Get();
    const CarCatalogue& cat = CarCatalogue::Get();
    const CarData* data = character < 3 ? cat.Hero(game::Keys::SelectedCar.Get())
                                        : cat.Rival(game::Keys::SelectedMogwitCar.Get());
    if (!data) data = character < 3 ? cat.Hero(0) : cat.Rival(0);
    if (!data) return nullptr;

    SceneObject* root = SceneObject::Create("GhostCar");
    root->layer = kGhostLayer;
    auto* player = root->AddComponent<game::RV_ReplayPlayer>();
    player->carRoot = &root->transform();
    for (size_t i = 0; i < cat.paints.size(); ++i)
        player->materials.push_back(PaintMaterial(static_cast<int>(i)));

    SceneObject* body = GhostPart("Body", root->transform(), {});
    player->carBody = &body->transform();
    player->bodySprite = GhostPicture(*body, data->bodySprite, 0);
    GhostPicture(*GhostPart("Trim", body->transform(), {}), data->trimSprite, 1);

    auto wheel = [&](const char* name, const WheelData& w) {
        SceneObject* o = GhostPart(name, root->transform(), w.position);
        const float scale = w.radius / kWheelArtRadius;
        o->transform().SetLocalScale({scale, scale, 1});
        GhostPicture(*o, data->wheelUpgrade.empty() ? "" : data->wheelUpgrade.front(), 3);
        return &o->transform();
    };
    player->carFrontWheel = wheel("FrontWheel", data->front);
    player->carRearWheel = wheel("RearWheel", data->back);

    SceneObject* seat = GhostPart("GhostDriver", body->transform(), data->hip);
    auto* spawner = seat->AddComponent<game::RV_GhostCharacterSpawner>();
    spawner->hipPos = &seat->transform();
    DriverLook look;
    look.physics = false;
    look.tint = GhostTint();
    look.sortingLayer = "GhostVehicle";
    spawner->characters = {DriverTemplate(character <= 2 ? character : 0, look)};
    return root;
}

void AddRivalParts() {
    AddRivalCarParts();
    BuildGhostCar();
}

}  // namespace content
