/*
 * Schedules and cancels notifications through static Java calls, keeping their ids in stored
 * preferences so that a later run can still cancel them. Sending draws an id and records it;
 * cancelling reads the stored ids, passes them to Java as an int array and makes them the list
 * that new draws avoid.
 */
#include "game/services/android_local_notifier.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/progress/keys.h"
#include "game/services/bridge_call.h"
#include "game/services/kestova_settings.h"

namespace game {

using namespace engine;

std::shared_ptr<JavaClass> AndroidLocalNotifier::GetAppClass() {
    return kestova::BridgeCall::Find(kestova::KestovaSettings::notificationPluginPackage +
                                     ".EasyLocalNotification");
}

void AndroidLocalNotifier::SendNotification(
    const std::string& titleText, const std::string& messageText, const std::string& bigIcon,
    const std::string& smallIcon, const std::string& subText, const std::string& tickerText,
    const std::string& notificationSound, float secondAfter) {
    messageIndex = GetNewMessageIndex();
    // The delay is cut to whole seconds: 2.9 becomes 2.
    kestova::BridgeCall::Static(GetAppClass(), "sendNotification",
                                {titleText, messageText, bigIcon, smallIcon, subText, tickerText,
                                 notificationSound, static_cast<int>(secondAfter), messageIndex});
    indexList.push_back(messageIndex);
    Keys::indexList.Set(indexList);
}

int AndroidLocalNotifier::GetNewMessageIndex() {
    const std::vector<int> old = Keys::oldList.Get();
    int draw = Random::Range(0, 2147483647);
    // Draw again until the id is none of the old ones (not just the one compared last).
    while (std::find(old.begin(), old.end(), draw) != old.end())
        draw = Random::Range(0, 2147483647);
    return draw;
}

void AndroidLocalNotifier::CancelNotification() {
    // Copied before the keys are deleted below, since the same ids are written to oldList
    // afterwards.
    const std::vector<int> stored = Keys::indexList.Get();
    auto arrays = kestova::BridgeCall::Find("java.lang.reflect.Array");
    JavaObjectPtr ids =
        arrays
            ? arrays->CallStatic("newInstance", {"int", static_cast<int>(stored.size())}).AsObject()
            : nullptr;
    // Fills the Java array by reflection, one slot per id. If the array could not be made, ids is
    // null and the loop is skipped.
    for (size_t i = 0; i < stored.size() && ids; ++i)
        ids->Call("set", {static_cast<int>(i), stored[i]});
    kestova::BridgeCall::Static(GetAppClass(), "CancelNotification", {ids});
    Prefs::DeleteKey(Keys::indexList.name);
    Prefs::DeleteKey(Keys::oldList.name);
    // The ids just cancelled are the ones a fresh id must not repeat.
    Keys::oldList.Set(stored);
    // Clears this run's list too, or the next send would store the cancelled ids again.
    indexList.clear();
}

}  // namespace game
