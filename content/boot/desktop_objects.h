#pragma once
// The desktop window's own object, kept across scene loads: the display settings (full
// screen and F11, lines per frame, quality) and the frame-rate corner ("FpsCorner", top
// left, over every canvas). The boot scene makes it; the menu and a race started on their
// own make it when it is missing.

namespace content {

void EnsureDesktopObjects();

}  // namespace content
