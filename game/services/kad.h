#pragma once
// The ad facade the game calls: rewarded videos (with the reward kind AdReward pays),
// videos and interstitials at the advert spots, advert breaks that alternate between an
// interstitial and a video, the exit advert, the cross-promotion, and muting the game
// while an advert is on screen. Every advert obeys the publisher switches.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

/// Handler of OnRewardAchieved: no arguments.
using RewardHandler = engine::Event<>;

class KAD : public engine::Component {
  public:
    static inline engine::Ref<KAD> instance;
    /// Subscribers may add and remove themselves; nothing raises it.
    static inline RewardHandler OnRewardAchieved;

    /// Set when an interstitial was shown; the race manager reads and clears it when the
    /// app is paused, so that an interstitial does not pause the race.
    bool isBackFromInterstitial = false;
    /// 1: the last advert break showed an interstitial, so the next tries a video. Kept in
    /// "AIInterstitial".
    int isAltInterstitial = 0;
    engine::Color selectedColor = engine::Color(126 / 255.f, 186 / 255.f, 5 / 255.f, 1);
    engine::Color deSelectedColor = engine::Color(20 / 255.f, 144 / 255.f, 195 / 255.f, 1);

    /// A rewarded video can be shown now.
    bool IsVideoAvailable() const;
    /// A rewarded video that pays `reward` (a reward kind) when watched to the end.
    void ShowVideoAd(const std::string& reward);
    /// A video at the spot `paramAdSpot` that pays nothing.
    void ShowVideo(const std::string& paramAdSpot);
    /// An advert break: an interstitial, or a video when the last break showed one.
    void ShowInterstitialAd(const std::string& paramSpot);
    /// An interstitial only.
    void ShowInterstitial(const std::string& paramSpot);
    /// ShowInterstitial half a second later (at the spot "Delayed").
    void ShowInterstitialAdDelayed();
    /// The publisher's exit advert, when it is ready.
    void ShowExitAd();
    bool IsCrossPromoReady();
    /// Opens the cross-promotion 0.4 s of real time later and then removes `parentMG` (the
    /// button that asked for it).
    void ShowCrossPromo(engine::SceneObject* parentMG);
    void LogSpotIndex(const std::string& paramSpotName, int paramAdType);
    /// The game's master volume to 0 while an advert plays, and back to 1 afterwards only
    /// when the player's sound switch ("MainVol") is on.
    void TurnOffAudio();
    void TurnOnAudio();
    /// The mediation's video-closed notification: a closed "REVIVE" video shows the revive
    /// offer again.
    void OnVideoClosed();
    void OnVideoShowing() {}
    void OnVideoError() {}
    void ShowRateUs() {}

    /// For callers that may run without a facade in the scene.
    static bool VideoAvailable() { return instance && instance->IsVideoAvailable(); }

    void OnCreated() override;
    void OnAppFocus(bool focused) override;
    void OnDestroyed() override;

  private:
    engine::Routine CPWait(engine::Ref<engine::SceneObject> parentMG);
    bool mutedForAdvert_ = false;
};

}  // namespace game
