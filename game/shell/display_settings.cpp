/*
 * Applies the stored display choices and control bindings at creation and toggles full screen on
 * F11. SetFullscreen both stores and applies its choice, whereas ApplyResolution only applies one
 * and leaves storing to the caller.
 */
#include "game/shell/display_settings.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "game/progress/keys.h"
#include "game/shell/control_bindings.h"
#include "game/shell/quality_level.h"

namespace game {

using namespace engine;

int DisplaySettings::RenderHeightOf(int resolution) {
    switch (resolution) {
        case 0:
            return 720;
        case 1:
            return 900;
        case 2:
            return 1080;
        default:
            return 0;
    }
}

void DisplaySettings::ApplyResolution(int resolution) {
    Display::SetRenderHeight(RenderHeightOf(resolution));
}

void DisplaySettings::SetFullscreen(bool on) {
    Keys::Fullscreen.Set(on ? 1 : 0);
    Display::SetFullscreen(on);
}

void DisplaySettings::OnCreated() {
    instance = this;
    // With no stored choice this falls back to 2, which means 1080 lines.
    ApplyResolution(Keys::Resolution.Get(2));
    ApplyQualityLevel(Keys::Quality.Get());
    if (Keys::Fullscreen.Get() == 1) Display::SetFullscreen(true);
    ControlBindings::LoadStored();
}

void DisplaySettings::OnFrame() {
    // The stored value decides the direction, so full screen should be changed through
    // SetFullscreen to keep store and window in step.
    if (Input::GetKeyDown(Key::F11)) SetFullscreen(Keys::Fullscreen.Get() != 1);
}

void DisplaySettings::OnDestroyed() {
    // The test keeps an older object's end from clearing a newer one's registration.
    if (instance == this) instance = nullptr;
}

}  // namespace game
