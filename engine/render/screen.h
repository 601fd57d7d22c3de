#pragma once
// The size of the screen the game draws to, in pixels. The display writes it when it
// opens and whenever the window changes size; without a display it keeps the values
// below (or what a test sets), so layout and camera maths work headless too.

namespace engine {

struct Screen {
    /// Drawable width and height in pixels (the renderer's output, not window points).
    static inline int width = 1920;
    static inline int height = 1080;
};

}  // namespace engine
