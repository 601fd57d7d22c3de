#pragma once
// Language toggles (one per language, each object named after its language, "English" or
// "Hindi"): whenever they are shown, the stored language's toggle is on and applied.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Toggle;
}

namespace game {

class LanguageDefaultToggle : public engine::Component {
  public:
    /// Scene: the language toggles.
    std::vector<engine::Ref<engine::Toggle>> toggles;

    /// Turns the stored language's toggle on and raises its change with true (its handler
    /// applies the language); every other toggle goes off quietly.
    void OnEnabled() override;
};

}  // namespace game
