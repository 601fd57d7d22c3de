#pragma once
// Schedules the reminder that invites the player back, each time the start-up scene
// starts: every notification the game scheduled before is cancelled, then one repeating
// reminder is set. Started before 22:00 it comes with sound after a third of
// `showAfterSeconds` and then every 9 of them; started later, silently after a quarter and
// then every 4.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/services/notification_message.h"

namespace game {

class LocalNotificationHandler : public engine::Component {
  public:
    int showAfterSeconds = 3600;
    std::string titleText = "Tibbo Go";
    /// The texts, one picked at random (set on the scene object).
    std::vector<NotificationMessage> notificationMessages;

    void SendNotifications(int wait, bool willSound);

    void OnStarted() override;
};

}  // namespace game
