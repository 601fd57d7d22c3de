#pragma once

namespace content {
/// A small scene that proves the loop: a marker that travels on a routine and a
/// physics-step counter.
void BuildDemoScene();
}  // namespace content
