/*
 * Gets the current activity's package manager over the Java bridge and takes a non-null launch
 * intent as the sign that the app is installed.
 */
#include "game/services/app_checker.h"

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"

namespace game {

using namespace engine;

bool AppChecker::IsAppInstalled(const std::string& bundleID) {
    JavaObjectPtr activity = JavaRuntime::CurrentActivity();
    JavaObjectPtr pm = activity ? activity->Call("getPackageManager").AsObject() : nullptr;
    if (!pm) return false;
    Log::Debug(" ********LaunchOtherApp ");
    JavaValue intent = pm->Call("getLaunchIntentForPackage", {bundleID});
    // Checked before the intent is read, and cleared because a pending exception would upset later
    // Java calls.
    if (JavaRuntime::ExceptionCheck()) {
        Log::Debug("exception" + JavaRuntime::ExceptionMessage());
        JavaRuntime::ExceptionClear();
        return false;
    }
    return !intent.IsNull();
}

}  // namespace game
