#pragma once
// The local date and time the game sees. Every date and clock read goes through here so
// that a run can start at a chosen moment (`--now`) and then runs on with real time.

#include <cstdint>
#include <string>

namespace engine {

/// A broken-down local date and time.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  ///< 0 = Sunday
    int dayOfYear = 1;  ///< 1..366
    /// "2027-01-05T21:59:00"
    std::string ToIso() const;
    /// Parses "YYYY-MM-DDTHH:MM[:SS]" or "YYYY-MM-DD"; false when malformed.
    static bool ParseIso(const std::string& text, DateTime& out);
    /// Seconds since the epoch for this local time.
    int64_t ToEpoch() const;
    static DateTime FromEpoch(int64_t epochSeconds);
};

class Clock {
  public:
    /// Seconds since the epoch, now.
    static int64_t NowEpoch();
    static DateTime Now();
    /// From now on the clock reads `start` at the current real time and runs on from there.
    static void SetNow(const DateTime& start);
    /// Back to the system clock.
    static void UseSystemTime();
};

}  // namespace engine
