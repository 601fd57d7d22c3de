#pragma once
// The static front of the ad mediation for callers without a facade at hand, and the flag
// the mediation's "video completed" callback sets (on the Java side's thread) for the main
// thread to pay out when the app is in front again.

#include <atomic>
#include <string>

#include "engine/core/reset.h"

namespace game {

class AdsManager {
  public:
    /// Set by VideoCallback.onVideoCompleted; consumed by AdReward when the app regains focus.
    static inline std::atomic<bool> willReward{false};

    /// A rewarded video for the reward kind `reward`, when the switches allow it and one is
    /// ready.
    static void ShowVideoAd(const std::string& reward);
    static void LogSpotIndex(const std::string& paramSpotName, int paramAdType);
    /// Kept for the spots that call them; they show nothing.
    static void ShowInterstitialAd(const std::string&) {}
    static void ShowCrossPromo(const std::string&) {}
    static void ShowExitAd(const std::string&) {}
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetAdsManager{"AdsManager",
                                                [] { AdsManager::willReward = false; }};

}  // namespace game
