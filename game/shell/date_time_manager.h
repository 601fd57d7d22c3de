#pragma once
// Dates the daily bonus relies on: the last-played calendar day and the moment a timed
// button was pressed.

#include <string>

namespace game {

class DateTimeManager {
  public:
    /// Stores today's date as the last-played day ("BlahBlahBlackSheep", short date
    /// "M/d/yyyy") with its day counter ("HaveYouAnyWool" = 0).
    static void SetLastDate();
    /// Today's date in the short form the store keeps.
    static std::string TodayShort();
};

}  // namespace game
