#pragma once
// Base of the callback proxies handed to the publisher's Java code. Each is made for one
// Java interface of the SDK, the ad-mediation plug-in or the rewards module, and writes its
// constructor line to the debug log. The Java side calls back on its own thread: what a
// proxy does there is only to log, set a flag or call back into the SDK.

#include <string>

#include "engine/platform/java_bridge.h"

namespace game::kestova {

enum class JavaModule { Sdk, Admob, Rewards };

class SdkProxy : public engine::JavaProxy {
  public:
    SdkProxy(JavaModule module, const std::string& interfaceName,
             const std::string& constructorLog);

    /// Booleans are written "True" / "False" in the callbacks' log lines.
    static std::string Text(bool b) { return b ? "True" : "False"; }

  protected:
    static bool Bool(const engine::JavaArgs& a, size_t i) { return i < a.size() && a[i].AsBool(); }
    static std::string Str(const engine::JavaArgs& a, size_t i) {
        return i < a.size() ? a[i].AsString() : std::string();
    }
};

}  // namespace game::kestova
