#pragma once
// The dates the daily bonus relies on: the last-played calendar day ("BlahBlahBlackSheep"),
// its day counter ("HaveYouAnyWool") and the moment a timed button was pressed
// ("ButtonClickedOn"). Every date comes from the engine's Clock, so a run started with
// `--now` sees that day.

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/reset.h"

namespace game {

/// The run-long statics of DateTimeManager.
struct DateTimeManagerStatics {
    /// Dates read by the day-counter operations (nothing in the game calls those).
    engine::DateTime today, lastDay;
    int dayIndex = 0;
};

class DateTimeManager {
  public:
    /// The key of the last-played date and of its day counter.
    static constexpr const char* LastDate = "BlahBlahBlackSheep";
    static constexpr const char* dayString = "HaveYouAnyWool";
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = DateTimeManagerStatics;
    static inline Statics statics;
    static inline engine::DateTime& today = statics.today;
    static inline engine::DateTime& lastDay = statics.lastDay;
    static inline int& dayIndex = statics.dayIndex;
    /// How long a timed button stays off after it was pressed, in whole hours.
    static constexpr int kButtonCooldownHours = 3;

    /// Today's local date, time of day zero.
    static engine::DateTime GetCurrentDate();
    /// The stored last-played date; today when nothing is stored (a first launch counts as
    /// "already played today") and, with a log line, when the stored text cannot be read.
    static engine::DateTime GetLastDate();
    /// Stores today as the last-played date and `dayIndex` as its day counter.
    static void SetLastDate();
    /// True when two dates fall on the same calendar day (the time of day is ignored).
    static bool SameDate(const engine::DateTime& a, const engine::DateTime& b);

    /// Stores now (UTC, "yyyyMMddHHmmss") as the moment the timed button was pressed.
    static void SetStartTimeOfButtonClick();
    /// That moment in seconds since the epoch; three hours ago when nothing (or, with a log
    /// line, nothing readable) is stored.
    static int64_t GetStartTimeOfButtonClick();
    /// True once `kButtonCooldownHours` whole hours have passed since the press (so a
    /// missing stamp reads as enabled).
    static bool IsButtonEnabled();

    /// Day counter operations.
    static int GetDayIndex() { return dayIndex; }
    /// Reads the stored day counter into `dayIndex`.
    static void GetLastDay();
    /// Reads the counter, then counts it up by one while below 6.
    static void ChangeDayIndex();
    /// True when `today` and `lastDay` are different days.
    static bool IsDateChaged();

    /// A date in the short form the store keeps ("M/d/yyyy").
    static std::string ShortDate(const engine::DateTime& d);
    /// Today in that form.
    static std::string TodayShort() { return ShortDate(GetCurrentDate()); }
    /// Reads the short form; false when `text` is not a date.
    static bool ParseShortDate(const std::string& text, engine::DateTime& out);
    /// A moment (seconds since the epoch) as UTC "yyyyMMddHHmmss", and back; false when
    /// `text` is not such a stamp.
    static std::string UtcStamp(int64_t epochSeconds);
    static bool ParseUtcStamp(const std::string& text, int64_t& out);
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetDateTimeManager{"DateTimeManager",
                                                     [] { DateTimeManager::statics = {}; }};

}  // namespace game
