#pragma once
// A pickup on the road: a coin or a fuel can. Only the player car's pickup collider
// (tagged "CoinTrigger") collects it, only once, and never after the level is completed
// or while the tank is dry. A collected item is hidden, never destroyed: the road
// generator shows it again with CoinFadeOff() when it re-arms the coins ahead.
// Pickups the generator re-arms carry the tag "Collectable".

#include "engine/core/component.h"
#include "game/world/score_type.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GameManager;

class ScoreItem : public engine::Component {
  public:
    // --- fields, in declaration order ---
    /// Coins paid by a coin.
    int Score = 10;
    /// The race manager, taken when first started.
    engine::Ref<GameManager> man;
    /// The visible picture: own renderer for a coin, first renderer in the children else.
    engine::Ref<engine::SpriteRenderer> sprite;
    bool canCompute = false, Fade = false;
    /// True once collected; cleared when the item is disabled.
    bool powerTaken = false;
    /// Shared effects at "FX/SamosaCollectFX" and "FX/FuelCollectFx/Particle System"
    /// under the object tagged "LoadObjs".
    engine::Ref<engine::ParticleSystem> fxCoin, fxFuel;
    /// The item's own trigger collider.
    engine::Ref<engine::BoxCollider> collectionCollider;
    /// Set on the scene object.
    ScoreType type = ScoreType::Coin;
    engine::Ref<engine::Transform> trans;

    void CoinFade() { Fade = true; }
    /// Shows the item again: renderer and collider enabled.
    void CoinFadeOff();

    void OnStarted() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void FindParts();
};

}  // namespace game
