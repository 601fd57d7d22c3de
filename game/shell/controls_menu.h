#pragma once
// The controls screen of the settings: one row per control with its key slots and
// controller slots. Clicking a slot listens for the next key or controller press and binds
// it there (Escape stops listening); a press that another control of the same group
// already answers to is refused with a message saying which. "Defaults" restores the keys
// the game always had.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "game/shell/control_bindings.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

class ControlsMenu : public engine::Component {
  public:
    struct Row {
        ControlAction action = ControlAction::Count;
        std::array<engine::Ref<engine::Text>, ControlBindings::kKeySlots> keys;
        std::array<engine::Ref<engine::Text>, ControlBindings::kPadSlots> pads;
    };
    /// Scene: the rows and the message line under them.
    std::vector<Row> rows;
    engine::Ref<engine::LocalizedText> message;

    /// Listens for the press that goes into a slot (`pad`: a controller slot).
    void Listen(ControlAction action, int slot, bool pad);
    void ResetDefaults();
    /// The slots' texts from the bindings.
    void Refresh();
    bool listening() const { return listening_ != ControlAction::Count; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

  private:
    void Say(const std::string& phrase, std::vector<std::string> args);
    ControlAction listening_ = ControlAction::Count;
    int slot_ = 0;
    bool pad_ = false;
};

}  // namespace game
