#pragma once

namespace content {

inline constexpr const char* kSandboxScene = "Sandbox";

/// A developer scene outside the game's scene list: a car on two wheel joints with a
/// motor on a hilly chain ground, a following camera, a UI panel with a button and texts
/// in English and Hindi, an exhaust emitter and an engine sound whose pitch follows the
/// throttle. Right / D / Up and the on-screen paddles drive it.
void BuildSandboxScene();

}  // namespace content
