#pragma once
// A material: how a renderer's picture is coloured. A tint multiplies the sprite's own
// colour; the grey effect shows the picture in greyscale first (the previous-run ghost).
// Materials are shared: renderers hold the same material, and changing it changes all of
// them, as paint materials shared by a car's body parts do.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class MaterialEffect { None, Grey };

struct Material {
    std::string name;
    Color color = Color::white();
    MaterialEffect effect = MaterialEffect::None;

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white(),
                                            MaterialEffect effect = MaterialEffect::None) {
        return std::make_shared<Material>(Material{std::move(name), color, effect});
    }
};

}  // namespace engine
