#pragma once
// On every driver model: the joints that tie the driver into a car, its sprites (for
// sorting layer changes), its dress and its face.
//
// The joints sit on the driver's own parts (body A) and get the car body as connected
// body when the driver is seated (CharacterSpawner); any of them may be absent.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioClip;
class AudioSource;
class HingeJoint;
class Joint;
class SpringJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharacterConnection : public engine::Component {
  public:
    // --- fields, in declaration order (template data unless said) ---
    engine::Ref<engine::HingeJoint> hipConnection, handConnection, leftKneeConnection,
        rightKneeConnection, leftFootConnection, rightFootConnection;
    /// Spring from the hip to the car body.
    engine::Ref<engine::SpringJoint> hipSpring;
    /// Every sprite of the model.
    std::vector<engine::Ref<engine::SpriteRenderer>> fullBodyparts;
    std::vector<std::shared_ptr<engine::AudioClip>> charactervoices;  ///< not used
    engine::Ref<engine::AudioSource> charactertalk;                   ///< not used
    /// Current dress index.
    int dressID = 0;
    /// Dress materials by dress index.
    std::vector<std::shared_ptr<engine::Material>> shirt, pant;
    std::vector<engine::Ref<engine::SpriteRenderer>> characterShirts, characterPants;
    /// The face sprite.
    engine::Ref<engine::SpriteRenderer> characterExpression;
    /// Faces per character: entry 0 the normal face, entry 1 the happy face.
    std::vector<engine::Sprite> gumbolExpressions, twiggaExpressions, vargoExpressions,
        chewkoExpressions;
    /// The connection that started last.
    static inline engine::Ref<CharacterConnection> instanceCharConnection;

    /// Every present car joint (hinges, then the hip spring), for connecting and releasing.
    std::vector<engine::Joint*> CarJoints() const;

    /// dressID from the stored dress of "CharacterID" 0..2 ("GumbolDress", "TwiggaDress",
    /// "VargoDress"); other ids leave it.
    void LoadCharacterDress();
    /// Puts dress `ID` on the shirt and trouser sprites — only for the player's driver or
    /// a friend's (whose dress is then a random one of 0..2). An ID outside the dress
    /// tables is logged and gives dress 0.
    void SetDress(int ID);
    /// The happy face for 3 s, then the normal one.
    void SetSamosaCollecExpression();
    /// Stops the happy-face routine 5 s from now.
    void StopExpression();
    /// Every sprite of the model goes to sorting layer `layerName`.
    void AssignCharacterLayer(const std::string& layerName);

    void OnStarted() override;
    void OnDestroyed() override;

  private:
    engine::Routine HappyFace();
    /// The face set of the stored character (0 TAVIK, 1 MIRRA, 2 BENDO, else the rival group).
    const std::vector<engine::Sprite>& ExpressionSet() const;
    void ShowFace(size_t entry);
    engine::RoutineHandle happy_;
};

}  // namespace game
