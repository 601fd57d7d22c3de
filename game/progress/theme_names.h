#pragma once
// The worlds' names as the player reads them: one phrase per theme, the same on the theme
// cards, over the level list and on the race's result panel. (Analytics and the stored
// "ThemeUnlocked" keep their own fixed labels: reports rely on those.)

namespace game {

/// The phrase naming theme `theme` (0 "ThemeDunmoor", 1 "ThemeValleys", 2 "ThemeMountains",
/// 3 "ThemeHill"); a number below 0 names the first world, above 3 the last, as the result
/// panel's caption does for levels outside 0..23.
const char* ThemeNamePhrase(int theme);

}  // namespace game
