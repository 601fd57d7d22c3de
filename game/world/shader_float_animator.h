#pragma once
// Writes an animated float into a property of its renderer's material every frame. Our
// materials have two such properties: "_Alpha" (the tint's alpha, 0..1) and "_Grey" (the
// grey effect, on from 0.5). Another name is logged once and written nowhere. `_value` is
// what an animator on the object (or above it) keys as the object's value.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/animation_target.h"

namespace engine {
struct Material;
}

namespace game {

class ShaderFloatAnimator : public engine::Component, public engine::AnimationTarget {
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

    bool GetAnimatedValue(float& out) const override {
        out = _value;
        return true;
    }
    bool SetAnimatedValue(float v) override {
        _value = v;
        return true;
    }
};

}  // namespace game
