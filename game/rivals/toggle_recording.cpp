/*
 * Mirrors a settings toggle into the static recording flag on each value change.
 */
#include "game/rivals/toggle_recording.h"

#include "engine/ui/toggle.h"
#include "game/rivals/rv_persistent.h"

namespace game {

void ToggleRecording::RecordingToggle(const engine::Toggle& toggle) {
    RV_Persistent::isRecordingMode = toggle.isOn();
}

void ToggleRecording::Bind(engine::Toggle& toggle) {
    engine::Ref<engine::Toggle> source = &toggle;
    engine::Ref<ToggleRecording> self = this;
    // The event's own bool is ignored: the handler reads the toggle, after testing both refs.
    toggle.onValueChanged.Add(this, [source, self](bool) {
        if (source && self) self->RecordingToggle(*source);
    });
}

}  // namespace game
