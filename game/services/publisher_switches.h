#pragma once
// The publisher switches every advert obeys: the `kestova` section of the configuration
// asset. The boot's configuration hands them over through `source`; until it does (a race
// started on its own, tests) they read as the shipped configuration has them: all on.

#include <functional>

namespace game {

struct PublisherSwitches {
    bool isActive = true;
    bool videosActive = true;
    bool interstitialsActive = true;

    bool VideosAllowed() const { return isActive && videosActive; }
    bool InterstitialsAllowed() const { return isActive && interstitialsActive; }

    static inline std::function<PublisherSwitches()> source;
    static PublisherSwitches Current() { return source ? source() : PublisherSwitches{}; }
};

}  // namespace game
