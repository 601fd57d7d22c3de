#pragma once
// The lock gates of the garage: cars 1 to 12 of each list can be bought only once a given
// level is unlocked ("SelectedLevel" + global level + theme holds 1). The closed gate's
// message names the theme and level that open it.

#include "game/progress/keys.h"

namespace game {

struct CarLockGate {
    int level = 0;  ///< global level whose unlock opens the gate
    int theme = 0;  ///< its theme
    /// Arguments of the closed-gate message: {0} the theme, {1} the level.
    int messageTheme = 0, messageLevel = 0;

    IntKey Key() const { return Keys::SelectedLevelUnlock(level, theme); }
    bool IsOpen() const { return Key().Get() == 1; }
};

/// The gate of car `index` (1..12, hero or rival-group list); null for car 0, which has
/// none, and for indices outside the table.
const CarLockGate* CarLockGateOf(int index);

}  // namespace game
