#pragma once
// The desktop window's settings, kept in the store and applied when the game starts: full
// screen ("Fullscreen"; F11 switches it at any time), the lines drawn per frame (from the
// settings' "Resolution": 0 720, 1 900, 2 1080), the quality level ("Quality") and the
// rebound controls. One
// object that lives for the whole run holds it.

#include "engine/core/component.h"

namespace game {

class DisplaySettings : public engine::Component {
  public:
    static inline engine::Ref<DisplaySettings> instance;

    /// Lines per frame for a stored resolution choice; 0 (the window's own) for others.
    static int RenderHeightOf(int resolution);
    /// Draws the frame at the choice's height from now on.
    static void ApplyResolution(int resolution);
    /// Stores the choice and fills the screen or goes back to the window.
    static void SetFullscreen(bool on);

    /// Applies every stored choice.
    void OnCreated() override;
    /// F11 switches full screen.
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace game
