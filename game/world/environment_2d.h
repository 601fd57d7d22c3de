#pragma once
// The race scene's holder of the road generator and the background layers.
//
// When the player's car spawns, the car controller makes it the generator's follow target
// and hands it to every background layer:
//
//   auto* env = game::Environment2D::instance;
//   env->mainTerrain->follow = carBody;
//   for (auto* layer : env->background->As<game::VantorTerrain2DEndlessBG>()) {
//       layer->follow = carBody;
//       layer->gameObject().SetActive(true);
//   }

#include "engine/core/component.h"

namespace game {

class ChildComponentCollector;
class VantorSequencial;

class Environment2D : public engine::Component {
  public:
    /// The scene's holder; set when created, cleared when destroyed.
    static inline engine::Ref<Environment2D> instance;
    /// Collects the background layer components under the scene's layer group.
    engine::Ref<ChildComponentCollector> background;
    /// The road generator.
    engine::Ref<VantorSequencial> mainTerrain;

    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace game
