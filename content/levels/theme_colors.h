#pragma once
// The sky colour of every level (assets/art/theme_colors.json, written by the art tools):
// the race camera's background colour by level index.

#include <vector>

#include "engine/core/math.h"

namespace content {

class ThemeColors {
  public:
    /// One colour per level 0..23. A missing or broken file, or a missing level, is logged
    /// and filled with a plain sky blue so the table always has 24 entries.
    static std::vector<engine::Color> Load();
    static constexpr engine::Color kFallbackSky{0.56f, 0.83f, 0.96f, 1.f};
};

}  // namespace content
