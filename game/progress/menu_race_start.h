#pragma once
// The race start from the garage's and the upgrade screen's start buttons.

namespace game {

/// Ends every theme trial that is running ("TryingLevel" + i = i): a theme tried with a
/// video serves the race about to start and is locked again unless it was bought or won.
void EndThemeTrials();

/// Shows the loading overlay (the app's Persistent, tag "LoadingCanvas") and loads the
/// race scene "Level" + "SelectedLevel". Without an overlay it logs and does nothing.
void LoadRaceFromMenu();

}  // namespace game
