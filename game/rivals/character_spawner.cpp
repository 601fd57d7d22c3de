/*
 * Chooses the driver of a car, seats the model and ties its joints to the car's rigid body.
 * SpawnCharacter settles chartAni and name and passes the model to Seat; ResetCharacter seats
 * chartAni again, so the car keeps the same driver. Seat fills charac and hingeConnection, which
 * the removal, dynamic-mode and game-over methods work on. rb must be set before Seat runs,
 * because the joints are connected to it.
 */
#include "game/rivals/character_spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/rv_ai_player.h"
#include "game/vehicle/car_controller.h"

namespace game {

using namespace engine;

namespace {

// A null `material` changes the layer only and leaves the sprites' own materials.
void SpritesToLayer(SceneObject& model, const std::string& layer,
                    const std::shared_ptr<Material>* material = nullptr) {
    for (SpriteRenderer* sr : model.GetComponentsInChildren<SpriteRenderer>(true)) {
        sr->sortingLayerName = layer;
        if (material) sr->material = *material;
    }
}

}  // namespace

std::string CharacterSpawner::CharacterName(int characterID) {
    switch (characterID) {
        case 0:
            return "TAVIK";
        case 1:
            return "MIRRA";
        case 2:
            return "BENDO";
        default:
            return "RASKO GANG";
    }
}

void CharacterSpawner::OnCreated() { selectCharacter = CharacterSelectionInGame::instance; }

std::vector<RigidBody*> CharacterSpawner::DriverBodies() const {
    return charac ? charac->GetComponentsInChildren<RigidBody>(true) : std::vector<RigidBody*>{};
}

// Overwrites charac without destroying the driver it held, so an earlier driver has to be removed
// first or it stays in the car as a second child. Returns null, with the fields untouched, when
// the template is empty.
SceneObject* CharacterSpawner::Seat(const Template& model) {
    if (!model) {
        Log::Warning(
            Str("driver of ",
                transform().parent() ? transform().parent()->gameObject().name : gameObject().name,
                ": no driver model is set"));
        return nullptr;
    }
    Transform* seat = hipPosition ? hipPosition.get() : &transform();
    SceneObject* driver = Instantiate(model, seat->position(), 0);
    driver->transform().SetPosition(seat->position());
    driver->transform().SetParent(&transform());
    // Seated upright in the car, whatever the car's angle at this moment.
    driver->transform().SetLocalRotation(0);
    hingeConnection = driver->GetComponent<CharacterConnection>();
    if (hingeConnection) {
        for (Joint* j : hingeConnection->CarJoints()) j->SetConnectedBody(rb);
        // A hip spring with a fixed length hangs the hip from the car point that far above
        // it, so it starts at rest.
        SpringJoint* spring = hingeConnection->hipSpring.get();
        // Worked in the car's local space: a hip at (0.2, 0.5) with a spring distance of 0.3 gets
        // its car anchor at (0.2, 0.8). A spring that configures its own anchor is left alone.
        if (spring && !spring->autoConfigureConnectedAnchor()) {
            const Vec3 hip = spring->transform().TransformPoint(Vec3(spring->anchor()));
            const Vec3 local = transform().InverseTransformPoint(hip);
            spring->SetConnectedAnchor({local.x, local.y + spring->distance()});
        }
    }
    charac = driver;
    return driver;
}

Routine CharacterSpawner::SpawnCharacter() {
    rb = GetComponent<RigidBody>();
    // The fallback model: a branch below that finds no match, such as player id 3, leaves it in
    // place.
    chartAni = tibbo;
    CarController* car = GetComponent<CarController>();
    auto* rival = GetComponent<RV_AIPlayer>();
    // A body without a CarController counts as the player's and takes the last branch below.
    const bool computer = car && car->controlType != CarController::ControlType::PLAYER;
    // A missing rival component gives MY_PLAY, so in the PREVIOUS_PLAY branch `rival` is known to
    // be set and is used without a check.
    const auto kind = rival ? rival->aiType : RV_AIPlayer::AIType::MY_PLAY;
    auto modelOf = [this](int id) -> const Template& {
        switch (id) {
            case 1:
                return lunette;
            case 2:
                return vargotheDon;
            default:
                return tibbo;
        }
    };
    if (computer && kind == RV_AIPlayer::AIType::PREVIOUS_PLAY) {
        const RV_InputData* record = rival->CarData();
        // No record means character 0. A recorded id outside 0..2 keeps the fallback model and
        // leaves `name` unchanged.
        const int id = record ? record->selectedCharacterIndex : 0;
        if (id >= 0 && id <= 2) {
            chartAni = modelOf(id);
            name = CharacterName(id);
        }
    } else if (computer && kind == RV_AIPlayer::AIType::FRIEND_PLAY) {
        // Each friend car draws for itself, so two cars can get the same friend. The drawn name is
        // then matched back to an id, which works only while the strings in GenFriends and
        // CharacterName are identical.
        const auto& list = CharacterSelectionInGame::friends;
        if (!list.empty())
            name = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
        for (int id = 0; id <= 2; ++id)
            if (name == CharacterName(id)) chartAni = modelOf(id);
    } else if (!computer) {
        int id = Keys::CharacterID.Get();
        // The selector taken at creation may be empty if this component was created first, so the
        // shared instance is tried as well. With no selector at all, the stored id is used.
        if (CharacterSelectionInGame* selector = selectCharacter
                                                     ? selectCharacter.get()
                                                     : CharacterSelectionInGame::instance.get()) {
            // Stands when no flag is set. Otherwise the first true flag wins: {false, true, false,
            // false} gives id 1, so `lunette` and "MIRRA".
            id = 3;
            for (size_t i = 0; i < selector->characters.size(); ++i)
                if (selector->characters[i]) {
                    id = static_cast<int>(i);
                    break;
                }
        }
        if (id >= 0 && id <= 2) chartAni = modelOf(id);
        name = CharacterName(id);
    }

    // Read before Seat, while the children are still the car's own; afterwards the search could
    // come upon a sprite of the driver.
    const std::string carLayer = [this] {
        auto* sr = GetComponentInChildren<SpriteRenderer>(true);
        return sr ? sr->sortingLayerName : std::string("Vehicle");
    }();
    SceneObject* driver = Seat(chartAni);
    if (!driver) co_return;
    if (computer && kind == RV_AIPlayer::AIType::FRIEND_PLAY) SpritesToLayer(*driver, carLayer);
    if (computer && kind == RV_AIPlayer::AIType::PREVIOUS_PLAY)
        SpritesToLayer(*driver, "GhostVehicle");

    // Out of the simulation for a second: the driver rides along as a child of the body
    // while the car lands from the start drop.
    std::vector<Ref<RigidBody>> bodies;
    for (RigidBody* b : DriverBodies()) {
        b->SetSimulated(false);
        bodies.emplace_back(b);
    }
    co_await WaitSeconds(1.f);
    // The driver can be removed during the wait, so the bodies are held as Refs and each is tested
    // before use.
    for (auto& b : bodies)
        if (b) b->SetSimulated(true);
}

// Clearing both references makes SetCharacterDynamicMode and GameOverPhysics return early until a
// driver is seated again.
void CharacterSpawner::RemoveCharacter() {
    if (charac) Destroy(charac.get());
    charac = nullptr;
    hingeConnection = nullptr;
}

// Expects RemoveCharacter to have run, since Seat does not destroy the earlier driver. It also
// works when SpawnCharacter never ran: rb is then looked up here and `tibbo` is seated.
void CharacterSpawner::ResetCharacter() {
    if (!rb) rb = GetComponent<RigidBody>();
    const std::string carLayer = [this] {
        auto* sr = GetComponentInChildren<SpriteRenderer>(true);
        return sr ? sr->sortingLayerName : std::string("Vehicle");
    }();
    SceneObject* driver = Seat(chartAni ? chartAni : tibbo);
    if (!driver) return;
    CarController* car = GetComponent<CarController>();
    auto* rival = GetComponent<RV_AIPlayer>();
    if (car && car->controlType == CarController::ControlType::AI && rival) {
        if (rival->aiType == RV_AIPlayer::AIType::FRIEND_PLAY) SpritesToLayer(*driver, carLayer);
        if (rival->aiType == RV_AIPlayer::AIType::PREVIOUS_PLAY)
            SpritesToLayer(*driver, "GhostVehicle", &bwMat);
    }
}

void CharacterSpawner::SetCharacterDynamicMode(bool permission) {
    if (!charac) return;
    // Emptied first so that no bodies of an earlier driver stay in the list.
    characRigidBody.clear();
    for (RigidBody* b : DriverBodies()) {
        characRigidBody.emplace_back(b);
        b->SetBodyType(permission ? BodyType::Dynamic : BodyType::Static);
        // Also ends the one-second pause of SpawnCharacter early when called during it.
        b->SetSimulated(true);
    }
}

void CharacterSpawner::GameOverPhysics() {
    // Without a seated driver nothing happens, and the car's drag stays as it is too. After a
    // release charac remains set, so RemoveCharacter can still take the driver away.
    if (!charac) return;
    if (hingeConnection)
        for (Joint* j : hingeConnection->CarJoints()) {
            j->SetConnectedBody(nullptr);
            j->SetEnabled(false);
        }
    if (RigidBody* body = rb ? rb.get() : GetComponent<RigidBody>()) body->SetDrag(1);
}

}  // namespace game
