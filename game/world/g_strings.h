#pragma once
// The two layer numbers that set pieces and wheels compare collision layers with, looked up
// by name once when the component is created (the race scene holds one).

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace game {

class GStrings : public engine::Component {
  public:
    /// Number of the layer named "GroundLYR"; -1 until a GStrings was created (or when the
    /// project has no such layer).
    static inline int GroundLYR = -1;
    /// Number of the layer named "PlayerInteractionLYR" (the player's car); -1 as above.
    static inline int PlayerInteractionLYR = -1;

    /// Looks both numbers up again; what OnCreated does.
    static void Resolve();

    void OnCreated() override { Resolve(); }
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetGStrings{
    "GStrings", [] { GStrings::GroundLYR = GStrings::PlayerInteractionLYR = -1; }};

}  // namespace game
