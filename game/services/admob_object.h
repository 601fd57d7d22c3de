#pragma once
// Starts the ad mediation, on an object that survives scene loads: an age check first,
// then (when it passes) the permission request, then the mediation with the game's video
// and interstitial callbacks. The answers come on the Java side's thread; what happens
// there is only calls back into the plug-in.

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "engine/platform/java_bridge.h"

namespace game {

/// The run-long statics of AdmobObject.
struct AdmobObjectStatics {
    engine::JavaObjectPtr context;  ///< the Android activity, taken when the object starts
    bool draw = false;
    int callCount = 0;
};

class AdmobObject : public engine::Component {
  public:
    static inline engine::Ref<AdmobObject> instance;
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = AdmobObjectStatics;
    static inline Statics statics;
    static inline engine::JavaObjectPtr& context = statics.context;
    static inline bool& draw = statics.draw;
    static inline int& callCount = statics.callCount;

    /// Screen rectangles of a debug overlay that draws nothing (x, y, width, height).
    struct Rect {
        float x, y, width, height;
    };
    Rect rect1{50, 50, 100, 50}, rect2{200, 50, 100, 50}, rect3{350, 50, 100, 50},
        rect4{500, 50, 100, 50};

    /// The age check's answer (any thread).
    static void onAgeCheck(bool success);
    /// The permission request's answer (any thread).
    static void onAskPermission(bool success);

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    static void InitMediation();
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetAdmobObject{"AdmobObject", [] { AdmobObject::statics = {}; }};

}  // namespace game
