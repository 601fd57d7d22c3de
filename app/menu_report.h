#pragma once
// The menu's fields of the run report: what a player of the main menu sees.

namespace app {

/// Adds the "menu" object to the run report while a menu scene runs:
///   "screens"    the names of the menu screens shown, in the hub's order
///   "exitWindow" the exit window is open
///   "coins"      the coin counter's text
///   "levels"     with the level list shown: per button {"open": bool, "stars": 0..3}
void RegisterMenuReport();

}  // namespace app
