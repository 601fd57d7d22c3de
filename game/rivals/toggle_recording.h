#pragma once
// The settings switch for recording mode: bound to a toggle's value-changed event, it
// copies the toggle's state into RV_Persistent::isRecordingMode.

#include "engine/core/component.h"

namespace engine {
class Toggle;
}

namespace game {

class ToggleRecording : public engine::Component {
  public:
    /// Recording mode follows `toggle`'s on state.
    void RecordingToggle(const engine::Toggle& toggle);
    /// Binds RecordingToggle to `toggle`'s value-changed event (the settings panel's set-up).
    void Bind(engine::Toggle& toggle);
};

}  // namespace game
