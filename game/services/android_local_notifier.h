#pragma once
// The path to the Java notification plug-in EasyLocalNotification, beside the package the
// game uses (nothing in the game calls it). The ids it schedules are kept in "indexList";
// cancelling them moves them to "oldList", so fresh ids never repeat the last ones.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace game {

class AndroidLocalNotifier {
  public:
    static inline int messageIndex = 0;
    /// The ids scheduled in this run.
    static inline std::vector<int> indexList;

    static void SendNotification(const std::string& titleText, const std::string& messageText,
                                 const std::string& bigIcon, const std::string& smallIcon,
                                 const std::string& subText, const std::string& tickerText,
                                 const std::string& notificationSound, float secondAfter);
    /// A random id in 0 .. 2147483646 that is none of the ids cancelled last time.
    static int GetNewMessageIndex();
    static std::shared_ptr<engine::JavaClass> GetAppClass();
    /// Cancels the stored ids, which become "oldList".
    static void CancelNotification();
};

}  // namespace game
