#pragma once
// The ad facade: rewarded videos, interstitials and the flags the race reads.

#include <string>

#include "engine/core/component.h"

namespace game {

class KAD : public engine::Component {
  public:
    static inline KAD* instance = nullptr;
    /// Set when an interstitial was shown; the race manager reads and clears it when the
    /// app is paused, so that an interstitial does not pause the race.
    bool isBackFromInterstitial = false;

    /// A rewarded video can be shown now.
    bool IsVideoAvailable() const;
    void ShowVideo(const std::string& location);
    void ShowInterstitial(const std::string& location);
    /// Static form for callers that may run without a facade in the scene.
    static bool VideoAvailable() { return instance && instance->IsVideoAvailable(); }

    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace game
