#pragma once

namespace content {
/// Adds the race's own parts to every car built from now on: the crash detector on the
/// pickup trigger, the roof trigger's righting and removal, and the computer cars' destroy
/// check. Idempotent.
void AddRaceCarParts();
}  // namespace content
