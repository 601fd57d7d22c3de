#pragma once
// Pays the prize of a rewarded video, on an object that survives scene loads. The video
// names its reward kind when it starts (`selectedReward`); the mediation's "completed"
// callback sets AdsManager::willReward on the Java side's thread; when the app is in front
// again this component pays the kind half a second of real time later, on the main thread,
// and forgets it. A video closed early sets nothing, so nothing is paid.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class AdReward : public engine::Component {
  public:
    static inline engine::Ref<AdReward> instance;
    /// The reward kind of the video now playing; "NONE" when there is none.
    std::string selectedReward = "NONE";

    /// Pays `selectedReward` after 0.5 s of real time.
    void RewardPlayer();
    void CancelReward() { selectedReward = "NONE"; }
    /// Pays `kind` now (the table of reward kinds); any kind not in it pays nothing.
    static void Pay(const std::string& kind);

    void OnCreated() override;
    void OnAppFocus(bool focused) override;
    void OnDestroyed() override;

  private:
    engine::Routine DelayReward();
};

}  // namespace game
