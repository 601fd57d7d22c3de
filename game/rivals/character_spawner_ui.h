#pragma once
// The menu's driver preview: while enabled it shows the stored character's model (none
// for the rival group, id 3 and above), tied to the preview's body by the model's joints,
// and puts `changableMat` on its first sprite (the roster's locked / unlocked look).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {
class RigidBody;
}

namespace game {

class CharacterConnection;
class CharacterSelectionInGame;

class CharacterSpawnerUI : public engine::Component {
  public:
    // --- fields, in declaration order (scene data unless said) ---
    /// The model's objects tagged "PlayerCharacter", found after creating it.
    std::vector<engine::Ref<engine::SceneObject>> selectedCharacParts;
    /// Models of characters 0, 1, 3 and 2.
    engine::Template tibbo, lunette, dorrin, vargotheDon;
    engine::Ref<engine::Transform> hipPosition, handPosition, footPosition;
    /// The hub object that holds the menu's character selection.
    engine::Ref<engine::SceneObject> characterSelectioncontroller;
    engine::Ref<CharacterSelectionInGame> selectCharacter;
    engine::Ref<engine::RigidBody> carRigidBody;  ///< not used
    engine::Ref<CharacterConnection> hingeConnection;
    /// The preview model while shown.
    engine::Ref<engine::SceneObject> charac;
    /// The preview's body the model's joints hold on to.
    engine::Ref<engine::RigidBody> rb;
    /// Put on the model's first sprite.
    std::shared_ptr<engine::Material> changableMat;
    /// The hub's character selection SetPlayer, called when the preview is created (the
    /// menu's builder wires it).
    std::function<void()> setPlayer;

    /// Shows the model of "CharacterID" (nothing above 2).
    void LoadCharacter();
    /// `changableMat` back on the first sprite (ids 0..2).
    void ResetCharacterColor();
    /// Lets the preview model fall free of its joints.
    void GameOverPhysics();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void FirstSpriteMaterial();
};

}  // namespace game
