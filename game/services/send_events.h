#pragma once
// Button-bound analytics of the revive offer and the session: each method queues its
// publisher event when the configuration sends events to the kestova SDK and it is on.
// OnAdRevive first asks for the revive video (reward kind "OnAdRevive").

#include "engine/core/component.h"

namespace game {

class SendEvents : public engine::Component {
  public:
    void OnAdRevive();
    void OnCoinRevive();
    void OnFirstLaunch();
    void OnStartSession();
    void OnEndSession();

    /// Whether events go to the kestova SDK and it is on (the configuration asset's
    /// `gameEvents.activeSDK` and `kestova.isActive`); never without the asset.
    static bool EventsActive();
};

}  // namespace game
