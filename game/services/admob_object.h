#pragma once
// Starts the ad mediation, on an object that survives scene loads: an age check first,
// then (when it passes) the permission request, then the mediation with the game's video
// and interstitial callbacks. The answers come on the Java side's thread; what happens
// there is only calls back into the plug-in.

#include "engine/core/component.h"
#include "engine/platform/java_bridge.h"

namespace game {

class AdmobObject : public engine::Component {
  public:
    /// The Android activity, taken when the object starts.
    static inline engine::JavaObjectPtr context;
    static inline engine::Ref<AdmobObject> instance;
    static inline bool draw = false;
    static inline int callCount = 0;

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

}  // namespace game
