#pragma once
// The app-wide replay switches: the first instance survives scene loads; later copies
// destroy themselves.

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace game {

/// The run-long statics of RV_Persistent.
struct RV_PersistentStatics {
    int raceCount = 0;             ///< races retried (raised on every retry); no reader
    bool willShowInterAd = false;  ///< no reader
    /// Recording a clean reference run: the fuel does not drain and the input record
    /// keeps no last moments. Off at app start; set by ToggleRecording.
    bool isRecordingMode = false;
};

class RV_Persistent : public engine::Component {
  public:
    static inline engine::Ref<RV_Persistent> instance;
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = RV_PersistentStatics;
    static inline Statics statics;
    static inline int& raceCount = statics.raceCount;
    static inline bool& willShowInterAd = statics.willShowInterAd;
    static inline bool& isRecordingMode = statics.isRecordingMode;

    void OnCreated() override;
    void OnDestroyed() override;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetRV_Persistent{"RV_Persistent",
                                                   [] { RV_Persistent::statics = {}; }};

}  // namespace game
