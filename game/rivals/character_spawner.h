#pragma once
// The driver spawner on the body of every car: seats the driver model in the car (the
// player's pick, a friend's random pick, or the model of a previous run), ties it to the
// car body with its hinge joints and hip spring, and gives the car its driver's name.
//
// Character catalogue (character id = "CharacterID"):
//   0 `tibbo`       "TAVIK"        1 `lunette` "MIRRA"        2 `vargotheDon` "BENDO"
//   3 `dorrin`      "RASKO GANG"   the rival group: drawn into its cars, never seated

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {
class RigidBody;
}

namespace game {

class CharacterConnection;
class CharacterSelectionInGame;

class CharacterSpawner : public engine::Component {
  public:
    // --- fields, in declaration order (template data unless said) ---
    /// Driver models of characters 0, 1, 3 and 2.
    engine::Template tibbo, lunette, dorrin, vargotheDon;
    /// Where the driver's hip goes.
    engine::Ref<engine::Transform> hipPosition;
    engine::Ref<engine::Transform> handPosition, footPosition;  ///< not used
    /// The grey look of a previous-run driver.
    std::shared_ptr<engine::Material> bwMat;
    /// The in-race character selector, taken at creation.
    engine::Ref<CharacterSelectionInGame> selectCharacter;
    /// The driver's bodies, collected by SetCharacterDynamicMode.
    std::vector<engine::Ref<engine::RigidBody>> characRigidBody;
    engine::Ref<engine::RigidBody> carRigidBody;  ///< not used
    /// Joint set of the seated driver.
    engine::Ref<CharacterConnection> hingeConnection;
    /// The seated driver model.
    engine::Ref<engine::SceneObject> charac;
    /// The car body's rigid body.
    engine::Ref<engine::RigidBody> rb;
    /// The model chosen for this car, seated again by ResetCharacter.
    engine::Template chartAni;
    std::vector<engine::Ref<engine::SceneObject>> friends;  ///< not used
    std::vector<engine::Sprite> characterFaces;             ///< not used
    /// The driver's display name (the name tag shows it); set when the driver is chosen.
    std::string name;

    /// Chooses and seats the driver: by the controller's mode and the car's rival kind
    /// (a previous run's character, a random friend of this race, or the player's pick).
    /// Everything but the last step happens in the frame of the call, so the caller can
    /// read `name` and `charac` at once; then the driver's bodies stay out of the
    /// simulation for 1 s of game time so it settles with the car.
    engine::Routine SpawnCharacter();
    /// Removes the seated driver.
    void RemoveCharacter();
    /// Seats the same model again (after a head hit or a fuel revive); its bodies are
    /// simulated at once.
    void ResetCharacter();
    /// The driver's bodies move with the car (true: dynamic) or hold still (false: static);
    /// both simulated.
    void SetCharacterDynamicMode(bool permission);
    /// Releases the driver: every car joint loses the car and is switched off, so it falls
    /// freely; the car body's linear drag becomes 1.
    void GameOverPhysics();

    /// Display names of the characters by character id; 3 and above is the rival group.
    static std::string CharacterName(int characterID);

    void OnCreated() override;

  private:
    /// Creates `model` at hipPosition, ties it to the car body and makes it a child of it.
    engine::SceneObject* Seat(const engine::Template& model);
    std::vector<engine::RigidBody*> DriverBodies() const;
};

}  // namespace game
