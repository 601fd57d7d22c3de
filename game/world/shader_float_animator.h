#pragma once
// Writes an animated float into a property of its renderer's material every frame. Our
// materials have two such properties: "_Alpha" (the tint's alpha, 0..1) and "_Grey" (the
// grey effect, on from 0.5). Another name is logged once and written nowhere.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
struct Material;
}

namespace game {

class ShaderFloatAnimator : public engine::Component {
  public:
    /// Set on the scene object: the property name.
    std::string _shaderVariable = "_Alpha";
    /// Animated.
    float _value = 1.f;
    /// Taken when first started: the renderer's material and the property's id (-1: none).
    std::shared_ptr<engine::Material> _material;
    int _shaderVariableId = -1;

    /// The id of a property name, -1 when our materials have no such property.
    static int PropertyToID(const std::string& name);

    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace game
