/*
 * Converts between calendar dates, epoch seconds and stored text, and keeps the last-played day
 * and a button's press time in Keys. Day checks compare year, month and day from Clock::Now, while
 * the button works in epoch seconds saved as a UTC stamp. The parsers refuse impossible dates, and
 * the getters then fall back to a usable time. `dayIndex` is shared: GetLastDay loads it,
 * ChangeDayIndex raises it and SetLastDate stores it.
 */
#include "game/shell/date_time_manager.h"

#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

namespace {

bool ValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // The month was checked above, so month - 1 stays inside the table. February gains a day in
    // leap years: 2000 has 29 days, 1900 only 28.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

DateTime DateOnly(int year, int month, int day) {
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    return DateTime::FromEpoch(d.ToEpoch());  // fills the day of the week and year
}

}  // namespace

DateTime DateTimeManager::GetCurrentDate() {
    DateTime now = Clock::Now();
    return DateOnly(now.year, now.month, now.day);
}

bool DateTimeManager::SameDate(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string DateTimeManager::ShortDate(const DateTime& d) {
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

bool DateTimeManager::ParseShortDate(const std::string& text, DateTime& out) {
    int month = 0, day = 0, year = 0, used = 0;
    // %n stores the number of characters read and does not count towards the result, hence 3. For
    // "3/5/2024x" it gives 8 against a length of 9, and the next test refuses the text.
    if (std::sscanf(text.c_str(), "%d/%d/%d%n", &month, &day, &year, &used) != 3) return false;
    if (static_cast<size_t>(used) != text.size() || !ValidDate(year, month, day)) return false;
    out = DateOnly(year, month, day);
    return true;
}

DateTime DateTimeManager::GetLastDate() {
    // Both fallbacks are today, so a missing or unreadable date makes the daily bonus see no new
    // day.
    const std::string today = TodayShort();
    const std::string stored = Keys::BlahBlahBlackSheep.Get(today);
    DateTime d;
    if (ParseShortDate(stored, d)) return d;
    Log::Warning("last-played date \"" + stored + "\" is not a date; counting it as today");
    return GetCurrentDate();
}

void DateTimeManager::SetLastDate() {
    Keys::BlahBlahBlackSheep.Set(TodayShort());
    Keys::HaveYouAnyWool.Set(dayIndex);
}

std::string DateTimeManager::UtcStamp(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted; epoch 0 becomes
    // "19700101000000".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool DateTimeManager::ParseUtcStamp(const std::string& text, int64_t& out) {
    if (text.size() != 14) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The text is known to be 14 digits here, so stoi gets two or four digits each time and cannot
    // throw.
    auto num = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(4, 2) - 1;
    tm.tm_mday = num(6, 2);
    tm.tm_hour = num(8, 2);
    tm.tm_min = num(10, 2);
    tm.tm_sec = num(12, 2);
    // Checked before timegm because that would carry excess values over, turning 31 April into 1
    // May. Second 60 is let through as a leap second.
    if (!ValidDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return false;
    out = static_cast<int64_t>(timegm(&tm));
    return true;
}

void DateTimeManager::SetStartTimeOfButtonClick() {
    Keys::ButtonClickedOn.Set(UtcStamp(Clock::NowEpoch()));
}

int64_t DateTimeManager::GetStartTimeOfButtonClick() {
    const int64_t fallback = Clock::NowEpoch() - kButtonCooldownHours * 3600;
    if (!Keys::ButtonClickedOn.Exists()) return fallback;
    const std::string stored = Keys::ButtonClickedOn.Get();
    int64_t t = 0;
    if (ParseUtcStamp(stored, t)) return t;
    Log::Warning("button time stamp \"" + stored + "\" is not a time; the button counts as ready");
    return fallback;
}

bool DateTimeManager::IsButtonEnabled() {
    const int64_t elapsed = Clock::NowEpoch() - GetStartTimeOfButtonClick();
    // The division drops part hours: 10799 seconds count as 2 and keep the button off, 10800 count
    // as 3 and enable it. If the clock is set back before the press, the elapsed time is negative
    // and the button stays off.
    return elapsed / 3600 >= kButtonCooldownHours;
}

void DateTimeManager::GetLastDay() { dayIndex = Keys::HaveYouAnyWool.Get(0); }

// Changes the counter in memory only; SetLastDate has to follow for it to be kept. A stored 6
// stays 6.
void DateTimeManager::ChangeDayIndex() {
    GetLastDay();
    if (dayIndex < 6) ++dayIndex;
}

bool DateTimeManager::IsDateChaged() { return !SameDate(today, lastDay); }

}  // namespace game
