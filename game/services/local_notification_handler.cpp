/*
 * Replaces the game's pending reminders with one new repeating reminder at every start. OnStarted
 * clears the old ones and picks the first delay and the sound from the hour; SendNotifications
 * picks the text and the repeat interval.
 */
#include "game/services/local_notification_handler.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/android_device.h"
#include "engine/platform/local_notifications.h"

namespace game {

using namespace engine;

void LocalNotificationHandler::OnStarted() {
    // Each reminder gets a new id and repeats, so without this they would pile up with every
    // start.
    LocalNotifications::CancelAll();
    const int h = Clock::Now().hour;
    // Both tests switch at 22: with 3600, hour 21 gives 1200 seconds with sound, hour 22 gives 900
    // without.
    SendNotifications(h > 21 ? showAfterSeconds / 4 : showAfterSeconds / 3, h < 22);
}

void LocalNotificationHandler::SendNotifications(int wait, bool willSound) {
    // The old reminders are already cancelled by then, so an empty list leaves none at all.
    if (notificationMessages.empty()) {
        Log::Warning("local notifications: no reminder texts set; nothing scheduled");
        return;
    }
    const NotificationMessage& m = notificationMessages[static_cast<size_t>(
        Random::Range(0, static_cast<int>(notificationMessages.size())))];
    long long interval = 4LL * showAfterSeconds;
    // With 3600 this is 32400 seconds before 22:00 and 43200 after; a silent reminder keeps 14400.
    // The long long factor keeps the product from overflowing int.
    if (willSound) interval = (Clock::Now().hour < 22 ? 9LL : 12LL) * showAfterSeconds;

    LocalNotifications::Notification n;
    n.id = LocalNotifications::NewId();
    n.delaySeconds = wait;
    n.repeat = true;
    n.repeatSeconds = interval;
    n.title = titleText;
    n.ticker = titleText;
    n.text = m.firstLine + "\n" + m.secondLine;
    n.groupName = "Tibbo Go";
    n.groupSummary = "{0} Let's Drive with Tibbo";
    n.channelId = AndroidDevice::kPackageName;
    n.channelName = "Tibbo Go";
    n.sound = willSound;
    n.vibrate = willSound;
    n.customSound = "meow";
    n.vibrationPattern = {1000, 1000};
    n.light = true;
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    n.lightColor = "#FF00FFFF";  // magenta
    n.smallIcon = "default";
    n.smallIconColor = "#77C6DEFF";  // (119, 198, 222, 255)
    n.largeIcon = "app_icon";
    n.exactTiming = false;
    n.importance = "Max";
    n.source = "package";
    LocalNotifications::Schedule(n);
}

}  // namespace game
