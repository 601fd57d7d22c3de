#pragma once
// The looks of a preview car in the garage and upgrade screens: paints its wheels and body
// from the stored choices when it is shown and whenever a screen asks.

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

class CarController;
class CarCustomizationLoader;

class UpgradeLoaderUI : public engine::Component {
  public:
    int carID = 0;
    engine::Ref<CarController> carController;
    engine::Ref<CarCustomizationLoader> carCustomizer;
    std::vector<float> engineUpgrade, speedUpgrade, rotateUpgrade, fuelUpgrade;
    /// Wheel sprite names, looked up when a wheel is shown (as on the race car's loader).
    std::vector<std::string> wheelUpgrade;
    std::vector<std::shared_ptr<engine::Material>> bodyUpgrade;
    std::vector<std::string> mogwitsWheelUpgrade;
    std::vector<std::shared_ptr<engine::Material>> mogwitsBodyUpgrade;
    engine::Ref<engine::SpriteRenderer> changableBody, changableWheel;

    /// Repaints the preview: hero drivers see the car's stored looks; for a rival-group
    /// driver only the preview with carID 7 is repainted, with the first rival car's looks.
    void LoadCarColorSettings();

    void OnEnabled() override;

  private:
    void PreviewLooks(int n, bool rivalGroup);
};

}  // namespace game
