#pragma once
// The in-race upgrade offer: a badge that shows while the race manager has a video ready
// for a free engine, speed or combined upgrade (its KSDKLoaded), for `showSeconds` of race
// time. Taking it makes the race wait (the manager's UpgardeTime) while the video for the
// chosen reward kind plays; the reward resumes the race. A video closed early pays nothing:
// the race goes on a second after the app is back in front, and the offer stays.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class CarUpgradeOffer : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> offer;  ///< the badge with its buttons
    float showSeconds = 10;                  ///< race seconds an ignored offer stays

    /// A badge button: "ENGINEUPGRADE", "SPEEDUPGRADE" or "COMBOUPGRADE".
    void Take(const std::string& reward);
    bool waitingForVideo() const { return waiting_; }

    void OnFrame() override;
    void OnAppFocus(bool focused) override;

  private:
    engine::Routine ResumeIfNotPaid();
    float shownFor_ = 0;
    bool waiting_ = false;
};

}  // namespace game
