/*
 * Tells the local date and time, either from the system clock or from a chosen start that runs on
 * with Time::realtimeSinceStartup. SetNow stores the start as an epoch together with the real time
 * it was set at, and NowEpoch adds the real time passed since. DateTime converts between epoch
 * seconds, local fields and ISO text.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/time.h"

namespace engine {
namespace {
bool g_fixed = false;
int64_t g_startEpoch = 0;
double g_startReal = 0;
}  // namespace

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out) {
    DateTime d;
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &d.year, &d.month, &d.day, &d.hour,
                        &d.minute, &d.second);
    // Three fields are a date alone, five or six a date with a time; an hour without minutes
    // (four) is refused.
    if (n != 3 && n < 5) return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
        d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 60)
        return false;
    // The round trip fills in dayOfWeek and dayOfYear and normalises days the month lacks:
    // 2027-02-30 becomes 2027-03-02.
    out = FromEpoch(d.ToEpoch());
    return true;
}

int64_t DateTime::ToEpoch() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Negative: mktime works out whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromEpoch(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    return d;
}

int64_t Clock::NowEpoch() {
    // Whole seconds only: set at real time 2.5, the clock has moved on by 1 at 4.4.
    if (g_fixed)
        return g_startEpoch + static_cast<int64_t>(Time::realtimeSinceStartup - g_startReal);
    return static_cast<int64_t>(std::time(nullptr));
}

DateTime Clock::Now() { return DateTime::FromEpoch(NowEpoch()); }

void Clock::SetNow(const DateTime& start) {
    g_fixed = true;
    g_startEpoch = start.ToEpoch();
    g_startReal = Time::realtimeSinceStartup;
}

void Clock::UseSystemTime() { g_fixed = false; }

}  // namespace engine
