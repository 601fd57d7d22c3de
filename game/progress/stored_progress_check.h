#pragma once
// The start-up check of the progress store: the keys whose type and range the game relies
// on are looked at once, before any screen reads them. The store itself keeps whatever it
// is given (another tool, an older version or a damaged file may have written it), and a
// reader that finds a value of the wrong type gets its default, which the next write would
// then overwrite without a word.
//
// A value of the wrong type is converted when nothing is lost (250.0 or "250" for an int
// key, 3 for a float key) and removed otherwise, so its readers see their default; a value
// out of its range is brought to the nearest end of it. Every correction writes one log
// line naming the key with the old and the new value.

namespace game {

/// Corrects the store as described above; returns the number of keys corrected.
int CheckStoredProgress();

}  // namespace game
