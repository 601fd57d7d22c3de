#pragma once

namespace app {
/// Adds the race fields to the run report (state, panel, distance, position, coins, fuel,
/// the run's collections and failures, stars). Idempotent.
void RegisterRaceReport();
}  // namespace app
