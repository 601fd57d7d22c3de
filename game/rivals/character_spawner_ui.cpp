/*
 * Shows the stored character as a seated preview and takes it down again. Each enabling runs
 * LoadCharacter, which clears the earlier model, creates the new one, ties it to the preview's
 * body and recolours it; disabling destroys it. The colour and release methods work on the model
 * held in charac and do nothing without one.
 */
#include "game/rivals/character_spawner_ui.h"

#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_selection_in_game.h"

namespace game {

using namespace engine;

void CharacterSpawnerUI::OnCreated() {
    selectCharacter = CharacterSelectionInGame::instance;
    if (setPlayer) setPlayer();
}

void CharacterSpawnerUI::OnEnabled() { LoadCharacter(); }

void CharacterSpawnerUI::OnDisabled() {
    if (charac) Destroy(charac.get());
    charac = nullptr;
    hingeConnection = nullptr;
    selectedCharacParts.clear();
}

void CharacterSpawnerUI::LoadCharacter() {
    // The old model goes first, so calling this again after the stored id changes never leaves two
    // previews side by side.
    if (charac) Destroy(charac.get());
    charac = nullptr;
    selectedCharacParts.clear();
    const int id = Keys::CharacterID.Get();
    const Template* model = id == 0   ? &tibbo
                            : id == 1 ? &lunette
                            : id == 2 ? &vargotheDon
                                      : nullptr;
    // Reached with the old preview already gone, so an id outside 0..2 or an unset template leaves
    // the preview empty.
    if (!model || !*model) return;
    SceneObject* driver = Instantiate(*model, Vec3{}, 0);
    for (Transform* part : driver->GetComponentsInChildren<Transform>(true))
        if (part->gameObject().CompareTag("PlayerCharacter"))
            selectedCharacParts.emplace_back(&part->gameObject());
    hingeConnection = driver->GetComponent<CharacterConnection>();
    // Looked up only when not set already; it has to be known before the joints are connected to
    // it.
    if (!rb) rb = GetComponent<RigidBody>();
    if (hingeConnection)
        for (Joint* j : hingeConnection->CarJoints()) j->SetConnectedBody(rb);
    Transform* seat = hipPosition ? hipPosition.get() : &transform();
    driver->transform().SetPosition(seat->position());
    driver->transform().SetParent(&transform());
    driver->transform().SetLocalRotation(0);
    charac = driver;
    // Must follow the assignment of charac, because FirstSpriteMaterial returns at once while that
    // is empty.
    FirstSpriteMaterial();
}

void CharacterSpawnerUI::FirstSpriteMaterial() {
    if (!charac || !changableMat) return;
    if (auto* sr = charac->GetComponentInChildren<SpriteRenderer>(true))
        sr->material = changableMat;
}

void CharacterSpawnerUI::ResetCharacterColor() {
    const int id = Keys::CharacterID.Get();
    if (id >= 0 && id <= 2) FirstSpriteMaterial();
}

void CharacterSpawnerUI::GameOverPhysics() {
    if (!charac || !hingeConnection) return;
    // charac and the parent link stay, so the falling model is still destroyed by the next
    // LoadCharacter or OnDisabled.
    for (Joint* j : hingeConnection->CarJoints()) {
        j->SetConnectedBody(nullptr);
        j->SetEnabled(false);
    }
}

}  // namespace game
