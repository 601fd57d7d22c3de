#pragma once
// The list of a car's renderers that the loaders paint: its wheels and body parts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CarCustomizationLoader : public engine::Component {
  public:
    /// Wheel renderers of a multi-wheel vehicle; the list counts only with 4 or more
    /// entries (a car with two wheels lists them here and is painted through FrontWheel and
    /// BackWheel instead).
    std::vector<engine::Ref<engine::SpriteRenderer>> wheels;
    engine::Ref<engine::SpriteRenderer> FrontWheel, BackWheel;
    engine::Ref<engine::SpriteRenderer> ExtraWheel;  ///< optional
    /// Further renderers that move with the car's sorting layer (trims, details).
    std::vector<engine::Ref<engine::SpriteRenderer>> extraPortion;
    engine::Ref<engine::SpriteRenderer> Body;
    engine::Ref<engine::SpriteRenderer> bodyExtra;  ///< optional second body part
    std::shared_ptr<engine::Material> changableCarMat;

    /// True when the `wheels` list is used (4 or more entries).
    bool UsesWheelList() const { return wheels.size() >= 4; }

    /// Every wheel renderer shows `sprite` (the list only when UsesWheelList).
    void ShowWheel(const engine::Sprite& sprite);
    /// Front wheel `front`; back and extra wheels `back`.
    void ShowWheels(const engine::Sprite& front, const engine::Sprite& back);
    /// Body and body extra share `mat`.
    void PaintBody(const std::shared_ptr<engine::Material>& mat);

    /// Front, back and extra wheels, the listed wheels (4 or more), body and body extra get
    /// `mat`, each when present (the ghost car's look).
    void AssignMaterial(const std::shared_ptr<engine::Material>& mat);
    /// The same renderers and every present extra portion go to sorting layer `name`.
    void AssignSortingLayer(const std::string& name);
};

}  // namespace game
