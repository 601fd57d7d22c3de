/*
 * Walks a table of rules, each giving a key's type and range, and brings the stored values into
 * line with it. CheckStoredProgress reads each listed key, lets Corrected work out the value it
 * should hold, and then writes that value, deletes the key or leaves it alone. Nothing is written
 * for a value that already fits. The rules are rebuilt on each call, and the store is the only
 * state that outlives it.
 */
#include "game/progress/stored_progress_check.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "game/progress/keys.h"

namespace game {
namespace {

using engine::Log;
using engine::Prefs;
using engine::PrefType;
using engine::PrefValue;
using engine::Str;

// Bounds are doubles because a double holds each int exactly, so one pair of fields serves int and
// float rules alike.
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();

// `lo` and `hi` are inclusive and are not read for string rules, which give 0 and 0.
struct Rule {
    std::string key;
    PrefType type;
    double lo, hi;
};

/// Every key with a fixed type, and the range its readers assume (index spaces, counters
/// that never go below 0, volumes from 0 to 1). Keys not listed are left alone.
std::vector<Rule> Rules() {
    const PrefType I = PrefType::Int, F = PrefType::Float, S = PrefType::String;
    std::vector<Rule> r = {
        {Keys::Coins.name, I, 0, kIntMax},
        {Keys::TotalCoinSpent.name, I, 0, kIntMax},
        {Keys::TotalCoinSpentforUpgrade.name, I, 0, kIntMax},
        {Keys::CharacterID.name, I, 0, kCharacterCount - 1},
        {Keys::SelectedCar.name, I, 0, kHeroCarCount - 1},
        {Keys::SelectedMogwitCar.name, I, 0, kRivalCarCount - 1},
        {Keys::SelectedTheme.name, I, 0, kThemeCount - 1},
        {Keys::SelectedLevel.name, I, 0, kLevelCount - 1},
        {Keys::LevelNumber.name, I, 0, kLevelsPerTheme - 1},
        {Keys::CarID.name, I, 0, kHeroCarCount - 1},
        {Keys::MogwitsCarID.name, I, 0, kRivalCarCount - 1},
        {Keys::CurrentLevel.name, I, 0, kIntMax},
        {Keys::NextRoad.name, I, 0, kIntMax},
        {Keys::NextRoadCar.name, I, 0, kIntMax},
        {Keys::CarBackFlips.name, I, 0, kIntMax},
        {Keys::reviveNumber.name, I, 0, kIntMax},
        {Keys::TotalReviveCount.name, I, 0, kIntMax},
        {Keys::FuelRevive.name, I, 0, kIntMax},
        {Keys::RaceNumber.name, I, 0, kIntMax},
        {Keys::VehicleDailyIndex.name, I, -1, 5},
        {Keys::VillageTheme_BestScore.name, F, 0, kFloatMax},
        {Keys::TownTheme_BestScore.name, F, 0, kFloatMax},
        {Keys::JungleTheme_BestScore.name, F, 0, kFloatMax},
        {Keys::HillsTheme_BestScore.name, F, 0, kFloatMax},
        {Keys::BestScore.name, F, 0, kFloatMax},
        {Keys::TotalAirTime.name, F, 0, kFloatMax},
        {Keys::WheelieDistance.name, F, 0, kFloatMax},
        {Keys::MainVol.name, F, 0, 1},
        {Keys::EngineVolume.name, F, 0, 1},
        {Keys::MusicVolume.name, F, 0, 1},
        {Keys::FirstRun.name, S, 0, 0},
        {Keys::ThemeUnlocked.name, S, 0, 0},
        {Keys::BlahBlahBlackSheep.name, S, 0, 0},
        {Keys::ButtonClickedOn.name, S, 0, 0},
        {Keys::Language.name, S, 0, 0},
    };
    // `key` turns an index from 0 to count - 1 into its handle. The default bounds span the whole
    // int range (-kIntMax - 1 is the lowest int), so such rules settle the type and cut only
    // numbers that no int can hold.
    auto ints = [&](auto key, int count, double lo = -kIntMax - 1, double hi = kIntMax) {
        for (int i = 0; i < count; ++i) r.push_back({key(i).name, I, lo, hi});
    };
    ints(Keys::Car, kHeroCarCount);
    ints(Keys::MogwitsCar, kRivalCarCount);
    ints(Keys::Character, kCharacterCount);
    ints(Keys::RentCount, kHeroCarCount);
    ints(Keys::RentCountMgw, kRivalCarCount);
    ints(Keys::CharacterRentCount, kCharacterCount);
    ints(Keys::UnlockPlayerCar, kHeroCarCount);
    ints(Keys::UnlockMogwitCar, kRivalCarCount);
    ints(Keys::UnlockCharacter, kCharacterCount);
    for (auto key : {Keys::Engine, Keys::Speed, Keys::Suspension, Keys::Fuel})
        ints(key, kHeroCarCount, 0, kIntMax);
    // These keys are numbered from 1, so the loop includes kHeroCarCount itself.
    for (int c = 1; c <= kHeroCarCount; ++c) {
        r.push_back({Keys::WheelID(c).name, I, 0, kIntMax});
        r.push_back({Keys::CarColorID(c).name, I, 0, kIntMax});
    }
    // One key per pair of theme and level, both from 0; a stored 7 comes back as 3.
    for (int t = 0; t < kThemeCount; ++t)
        for (int n = 0; n < kLevelsPerTheme; ++n)
            r.push_back({Keys::StarCount(t, n).name, I, 0, 3});
    return r;
}

// The number a stored value stands for, or nothing when a text is not wholly a number: "250" gives
// 250, while "250 coins" ends the parse early and is refused.
std::optional<double> Number(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const float* f = std::get_if<float>(&v)) return *f;
    const std::string& s = std::get<std::string>(v);
    double d = 0;
    // from_chars ignores the locale and skips no leading blanks, so " 250" is refused too.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return d;
}

/// Into `out` the value `v` should become under `rule`; false: remove the key.
bool Corrected(const PrefValue& v, const Rule& rule, PrefValue& out) {
    // A string rule never removes its key, since a value of another type can be kept as its text.
    if (rule.type == PrefType::String) {
        if (engine::TypeOf(v) == PrefType::String)
            out = v;
        else
            out = engine::PrefValueText(v);
        return true;
    }
    const std::optional<double> n = Number(v);
    // Text such as "inf" or "nan" parses as a number, so it has to be stopped here, before the
    // clamp and the casts.
    if (!n || !std::isfinite(*n)) return false;
    // The clamp comes before the casts, because casting a double outside the target's range is
    // undefined. Under a coin rule -20 gives 0, 2.7 passes and is then floored to 2, and 1e12
    // gives kIntMax.
    const double d = std::fmin(std::fmax(*n, rule.lo), rule.hi);
    // A fraction is no count: it rounds down.
    if (rule.type == PrefType::Int)
        out = static_cast<int>(std::floor(d));
    else
        out = static_cast<float>(d);
    return true;
}

// Strings are shown as JSON text, so that in the log "250" can be told from the number 250.
std::string Shown(const PrefValue& v) {
    const std::string text = engine::PrefValueText(v);
    if (engine::TypeOf(v) != PrefType::String) return text;
    return engine::JsonFile::Dump(nlohmann::ordered_json(text), -1);
}

}  // namespace

int CheckStoredProgress() {
    int corrected = 0;
    for (const Rule& rule : Rules()) {
        const std::optional<PrefValue> v = Prefs::Value(rule.key);
        // An absent key stays absent, and its readers go on using their defaults.
        if (!v) continue;
        PrefValue fixed;
        const bool keep = Corrected(*v, rule, fixed);
        // Variants are equal only when type and value both match, so a float 250 under an int rule
        // counts as a correction although the number stays the same.
        if (keep && fixed == *v) continue;
        const std::optional<PrefValue> want =
            keep ? std::optional<PrefValue>(std::move(fixed)) : std::nullopt;
        ++corrected;
        const std::string was = Str(engine::PrefTypeName(engine::TypeOf(*v)), " ", Shown(*v));
        if (!want) {
            Prefs::DeleteKey(rule.key);
            Log::Warning(Str("Progress: \"", rule.key, "\" held ", was, ", which is no ",
                             engine::PrefTypeName(rule.type),
                             "; removed, its readers see the default"));
            continue;
        }
        switch (engine::TypeOf(*want)) {
            case PrefType::Int:
                Prefs::SetInt(rule.key, std::get<int>(*want));
                break;
            case PrefType::Float:
                Prefs::SetFloat(rule.key, std::get<float>(*want));
                break;
            case PrefType::String:
                Prefs::SetString(rule.key, std::get<std::string>(*want));
                break;
        }
        Log::Warning(Str("Progress: \"", rule.key, "\" held ", was, "; corrected to ",
                         engine::PrefTypeName(rule.type), " ", Shown(*want)));
    }
    return corrected;
}

}  // namespace game
