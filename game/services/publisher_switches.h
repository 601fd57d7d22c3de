#pragma once
// The publisher switches every advert obeys: the `kestova` section of the configuration
// asset (Persistent::data). Without the asset every advert stays off. `source`, when set,
// answers instead (a screen tested on its own).

#include <functional>

#include "engine/core/reset.h"

namespace game {

struct PublisherSwitches {
    bool isActive = false;
    bool videosActive = false;
    bool interstitialsActive = false;

    bool VideosAllowed() const { return isActive && videosActive; }
    bool InterstitialsAllowed() const { return isActive && interstitialsActive; }

    /// Every switch on.
    static PublisherSwitches AllOn() { return {true, true, true}; }
    static inline std::function<PublisherSwitches()> source;
    /// `source` when set, else the configuration asset's kestova switches.
    static PublisherSwitches Current();
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetPublisherSwitches{"PublisherSwitches",
                                                       [] { PublisherSwitches::source = nullptr; }};

}  // namespace game
