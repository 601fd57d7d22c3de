#pragma once

namespace content {
/// A small developer scene that proves the loop: a marker that travels on a routine and a
/// physics-step counter. It has no menu: a bare loading overlay (EmptyPersistent) loads the
/// selected level's race 30 s in, and holding the pointer for a second steps through the
/// build's scenes (ClickForNextScene, which then stays for the app's run).
void BuildDemoScene();
}  // namespace content
