#pragma once
// The controls screen over the settings panel ("ControlsGRP"): a row per control with key
// slots "Bind<Control>Key0".."Key2" and controller slots "Bind<Control>Pad0".."Pad1",
// "ControlsDefaults" and "ControlsClose"; the settings' "KeysButton" opens it.

namespace engine {
class Transform;
}

namespace content {

/// Builds the screen (hidden) under the settings panel and the button that opens it.
void BuildControlsPanel(engine::Transform* settingsPanel);

}  // namespace content
