/*
 * Turns a theme number into its phrase from a fixed table; -2 gives the first entry and 7 the
 * last.
 */
#include "game/progress/theme_names.h"

#include <algorithm>

#include "game/progress/keys.h"

namespace game {

const char* ThemeNamePhrase(int theme) {
    static constexpr const char* kNames[kThemeCount] = {"ThemeDunmoor", "ThemeValleys",
                                                        "ThemeMountains", "ThemeHill"};
    return kNames[std::clamp(theme, 0, kThemeCount - 1)];
}

}  // namespace game
