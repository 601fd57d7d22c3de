#pragma once
// The desktop's local notifications: the reminders a phone would show while the game is not
// played. The schedule is the file "notifications.json" in the data folder — the next free
// id and every scheduled notification with all its parameters — so a test or a person can
// read what the device would show and when. Without a data folder it lives in memory.
//
// Both ways in land here: the notification package (CancelAll / NewId / Schedule) and the
// Java plug-in class EasyLocalNotification ("sendNotification", "CancelNotification").
// A broken schedule file is kept beside as "notifications.json.broken", with a log line,
// and a fresh schedule starts (see StateFile).

#include <string>
#include <vector>

namespace engine {

class LocalNotifications {
  public:
    /// Java package of the plug-in class EasyLocalNotification.
    static constexpr const char* kPluginPackage = "com.kestova.notification";

    struct Notification {
        int id = 0;
        std::string title, text, ticker, subText;
        std::string groupName, groupSummary, channelId, channelName;
        int delaySeconds = 0;  ///< from scheduling to the first showing
        long long fireAt = 0;  ///< local clock, epoch seconds, of the first showing
        bool repeat = false;
        long long repeatSeconds = 0;
        bool sound = false;
        bool vibrate = false;
        std::string customSound;
        std::vector<int> vibrationPattern;  ///< milliseconds, on and off
        bool light = false;
        int lightOnMs = 0, lightOffMs = 0;
        std::string lightColor;  ///< "#RRGGBBAA"
        std::string smallIcon, smallIconColor, largeIcon;
        bool exactTiming = false;
        std::string importance;  ///< "Max", "High", "Default", ...
        std::string source;      ///< "package" or "plugin"
    };

    /// Cancels every notification the game scheduled.
    static void CancelAll();
    /// An id never handed out before in this data folder.
    static int NewId();
    /// Adds `n` (its fireAt is set from now + delaySeconds); one with the same id is replaced.
    static void Schedule(Notification n);
    /// Cancels the notification of `id`; false when none has it.
    static bool Cancel(int id);
    static std::vector<Notification> Scheduled();
    /// The schedule file ("" without a data folder).
    static std::string SchedulePath();
    /// Forgets the in-memory schedule (the file, if any, is read again on the next use).
    static void Reset();
};

}  // namespace engine
