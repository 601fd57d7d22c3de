#pragma once
// The game's one sound switch, kept across launches in "MainVol" (1 on, 0 off).

namespace game {

/// Sets the master volume to the stored switch: 0 when it is off, 1 when it is on or not
/// stored yet (a first launch, a race started alone on a new store). The app applies it
/// at launch, before the first scene, so a muted player's game starts silent wherever it
/// starts; the menu applies it again when it opens.
void ApplySoundSwitch();

}  // namespace game
