#pragma once
// The app-wide replay switches: the first instance survives scene loads; later copies
// destroy themselves.

#include "engine/core/component.h"

namespace game {

class RV_Persistent : public engine::Component {
  public:
    static inline RV_Persistent* instance = nullptr;
    /// Races retried (raised on every retry); no reader.
    static inline int raceCount = 0;
    /// Recording a reference ride: fuel never runs and the last moments are kept.
    static inline bool isRecordingMode = false;

    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace game
