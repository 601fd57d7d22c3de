#pragma once
// Loads the configuration asset when the boot scene starts and notes whether the device
// had a network.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "game/shell/data.h"

namespace game {

/// The run-long statics of Initialization.
struct InitializationStatics {
    /// The configuration; null when the asset could not be read (services stay off).
    std::shared_ptr<const Data> data;
    /// The device reported some network reachability when the component was created.
    bool isConnected = false;
};

class Initialization : public engine::Component {
  public:
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = InitializationStatics;
    static inline Statics statics;
    static inline std::shared_ptr<const Data>& data = statics.data;
    static inline bool& isConnected = statics.isConnected;

    void OnCreated() override;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetInitialization{"Initialization",
                                                    [] { Initialization::statics = {}; }};

}  // namespace game
