#pragma once
// The path to the Java notification plug-in EasyLocalNotification, beside the package the
// game uses (nothing in the game calls it). The ids it schedules are kept in "indexList";
// cancelling them moves them to "oldList", so fresh ids never repeat the last ones.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reset.h"
#include "engine/platform/java_bridge.h"

namespace game {

/// The run-long statics of AndroidLocalNotifier.
struct AndroidLocalNotifierStatics {
    int messageIndex = 0;
    std::vector<int> indexList;  ///< the ids scheduled in this run
};

class AndroidLocalNotifier {
  public:
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = AndroidLocalNotifierStatics;
    static inline Statics statics;
    static inline int& messageIndex = statics.messageIndex;
    static inline std::vector<int>& indexList = statics.indexList;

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

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetAndroidLocalNotifier{
    "AndroidLocalNotifier", [] { AndroidLocalNotifier::statics = {}; }};

}  // namespace game
