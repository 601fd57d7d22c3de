#pragma once
// The app-wide replay switches: the first instance survives scene loads; later copies
// destroy themselves.

#include "engine/core/component.h"

namespace game {

class RV_Persistent : public engine::Component {
  public:
    static inline engine::Ref<RV_Persistent> instance;
    /// Races retried (raised on every retry); no reader.
    static inline int raceCount = 0;
    /// No reader.
    static inline bool willShowInterAd = false;
    /// Recording a clean reference run: the fuel does not drain and the input record keeps
    /// no last moments. Off at app start; set by ToggleRecording.
    static inline bool isRecordingMode = false;

    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace game
