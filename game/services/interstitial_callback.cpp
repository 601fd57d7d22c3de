/*
 * A Java proxy that matches five callbacks by name, ignores their arguments and gives Java an
 * empty value back.
 */
#include "game/services/interstitial_callback.h"

#include "engine/core/log.h"

namespace game::kestova {

InterstitialCallback::InterstitialCallback()
    : SdkProxy(JavaModule::Admob, "InterstitialCallback", "InterstitialCallback constructor") {}

engine::JavaValue InterstitialCallback::Invoke(const std::string& method, const engine::JavaArgs&) {
    static const char* known[] = {"onAdLoaded", "onAdFailToLoaded", "onAdShown", "onAdClicked",
                                  "onAdDismissed"};
    // A method name outside the table is dropped without a log line.
    for (const char* k : known)
        if (method == k) engine::Log::Debug("InterstitialCallback " + method);
    return {};
}

}  // namespace game::kestova
