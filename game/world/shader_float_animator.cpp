/*
 * Carries a value from an animator to a material: SetAnimatedValue() stores it, and OnFrame()
 * writes it to the property chosen on start. The material is copied or created first, so the
 * writes stay with this renderer.
 */
#include "game/world/shader_float_animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {

int ShaderFloatAnimator::PropertyToID(const std::string& name) {
    if (name == "_Alpha") return 0;
    if (name == "_Grey") return 1;
    return -1;
}

void ShaderFloatAnimator::OnStarted() {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) {
        // A material of its own, so the animation does not change every renderer sharing it.
        if (r->material)
            r->material = std::make_shared<engine::Material>(*r->material);
        else
            r->material = engine::Material::Create(gameObject().name);
        _material = r->material;
    }
    // The name is resolved once, so changing it after the start has no effect.
    _shaderVariableId = PropertyToID(_shaderVariable);
    if (_shaderVariableId < 0)
        engine::Log::Warning(engine::Str("ShaderFloatAnimator on ", gameObject().name,
                                         ": no material property '", _shaderVariable, "'"));
}

void ShaderFloatAnimator::OnFrame() {
    if (!_material) return;
    switch (_shaderVariableId) {
        case 0:
            // Values outside the range are cut off: 1.4 gives an alpha of 1.
            _material->color.a = std::clamp(_value, 0.f, 1.f);
            break;
        case 1:
            // The effect is a switch, not a blend: 0.49 leaves it off and 0.5 turns it fully on.
            _material->effect =
                _value >= 0.5f ? engine::MaterialEffect::Grey : engine::MaterialEffect::None;
            break;
        default:
            break;
    }
}

}  // namespace game
