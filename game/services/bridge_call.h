#pragma once
// How every wrapper of the publisher's Java classes reaches Java: a class handle made once
// (or afresh for the classes that ask for it), a missing class turning each call into a
// no-op with an empty result, and arguments boxed as the bridge wants them.

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

namespace game::kestova {

class BridgeCall {
  public:
    /// The class of that fully qualified name; null, with one log line per name, when the
    /// Java side has none (the pending ClassNotFoundException is cleared: the wrapper
    /// carries on without it).
    static std::shared_ptr<engine::JavaClass> Find(const std::string& qualifiedName);
    /// A static call on `cls`; nothing (an empty value) when `cls` is null.
    static engine::JavaValue Static(const std::shared_ptr<engine::JavaClass>& cls,
                                    const std::string& method, engine::JavaArgs args = {});
};

}  // namespace game::kestova
