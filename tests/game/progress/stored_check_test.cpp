// The start-up check of stored progress, and counters that stop at the top of the int range.

#include <climits>
#include <cmath>

#include "game/progress/stored_progress_check.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

using StoredCheckTest = ProgressFixture;

// Stores the value under the type the variant holds, which lets a test plant a wrong type on
// purpose. get_if yields null for another type, so int and float are tried in turn and what
// remains must be a string; std::get would throw otherwise.
void Put(const std::string& key, const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return Prefs::SetInt(key, *i);
    if (const float* f = std::get_if<float>(&v)) return Prefs::SetFloat(key, *f);
    Prefs::SetString(key, std::get<std::string>(v));
}

// Text that reads as a number is converted, a number outside its range moves to the nearest limit,
// and what has no usable value, such as "lots" or NaN, is removed. SelectedLevel 24 becomes 23,
// for example, and -1 becomes 0.
TEST_F(StoredCheckTest, WrongTypesAndOutOfRangeValuesAreCorrectedWithOneLineEach) {
    struct Case {
        const char* key;
        PrefValue stored;
        std::optional<PrefValue> after;  ///< nullopt: removed, the readers' default applies
        const char* line;
    } cases[] = {
        {"Coins", std::string("250"), 250, "\"Coins\" held string \"250\"; corrected to int 250"},
        {"Coins", std::string("lots"), std::nullopt,
         "\"Coins\" held string \"lots\", which is no int; removed"},
        {"Coins", 250.f, 250, "\"Coins\" held float 250; corrected to int 250"},
        {"Coins", -40, 0, "\"Coins\" held int -40; corrected to int 0"},
        {"SelectedLevel", 24, 23, "\"SelectedLevel\" held int 24; corrected to int 23"},
        {"SelectedLevel", -1, 0, "\"SelectedLevel\" held int -1; corrected to int 0"},
        {"LevelNumber", INT_MAX, 5, "\"LevelNumber\" held int 2147483647; corrected to int 5"},
        {"CharacterID", 9, 3, "\"CharacterID\" held int 9; corrected to int 3"},
        {"SelectedCar", 13, 12, "\"SelectedCar\" held int 13; corrected to int 12"},
        {"VehicleDailyIndex", -7, -1, "\"VehicleDailyIndex\" held int -7; corrected to int -1"},
        {"1_4_StarCount", 4, 3, "\"1_4_StarCount\" held int 4; corrected to int 3"},
        {"Engine3", -2, 0, "\"Engine3\" held int -2; corrected to int 0"},
        {"MainVol", 1, 1.f, "\"MainVol\" held int 1; corrected to float 1"},
        {"MainVol", std::nanf(""), std::nullopt, "\"MainVol\" held float nan, which is no float"},
        {"EngineVolume", 7.5f, 1.f, "\"EngineVolume\" held float 7.5; corrected to float 1"},
        {"BestScore", -3.f, 0.f, "\"BestScore\" held float -3; corrected to float 0"},
        {"FirstRun", 1, std::string("1"), "\"FirstRun\" held int 1; corrected to string \"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.key, " = ", PrefValueText(c.stored)));
        Prefs::DeleteAll();
        Put(c.key, c.stored);
        // The name begins like the known key "Coins", so it would be caught if the check compared
        // beginnings only.
        Prefs::SetInt("Coins0", 7);  // not a key the check knows: left alone
        Log::Clear();
        // One planted fault must be counted once; the neighbouring key adds nothing to the result.
        EXPECT_EQ(CheckStoredProgress(), 1);
        EXPECT_TRUE(Log::Contains(c.line)) << (Log::Recent().empty() ? "" : Log::Recent().back());
        // Comparing variants compares the type as well as the number, so int 1 left in "MainVol"
        // would fail against float 1. A removed key must come back as nullopt.
        EXPECT_EQ(Prefs::Value(c.key), c.after);
        EXPECT_EQ(Prefs::GetInt("Coins0"), 7);
        // Once corrected, a second look finds nothing to say.
        Log::Clear();
        EXPECT_EQ(CheckStoredProgress(), 0);
        EXPECT_TRUE(Log::Recent().empty());
    }
}

// Most of these values sit on a limit, such as level 23, daily index -1 and volume 0, so a check
// that is one step too strict would change them and return more than 0.
TEST_F(StoredCheckTest, ValuesInRangeAreLeftExactlyAsTheyAre) {
    Keys::Coins.Set(INT_MAX);
    Keys::SelectedLevel.Set(23);
    Keys::VehicleDailyIndex.Set(-1);
    Keys::MainVol.Set(0.f);
    Keys::FirstRun.Set("True");
    Keys::Car(12).Set(-9);  // ownership markers are compared with 5, any int is fine
    EXPECT_EQ(CheckStoredProgress(), 0);
    EXPECT_EQ(Keys::Coins.Get(), INT_MAX);
    EXPECT_EQ(Keys::Car(12).Get(), -9);
}

TEST_F(StoredCheckTest, CountersStopAtTheTopInsteadOfWrapping) {
    struct Case {
        int start;
        // Wider than int, so an amount can be passed that would not fit the counter. INT_MAX - 2
        // plus 1000 must end at INT_MAX, and INT_MIN + 1 minus 5 at INT_MIN: the lower end holds
        // as well.
        long long add;
        int after;
    } cases[] = {
        {INT_MAX - 2, 1000, INT_MAX}, {INT_MAX, 1, INT_MAX}, {5, 7, 12},
        {INT_MIN + 1, -5, INT_MIN},   {0, -3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.start, " + ", c.add));
        Keys::RaceNumber.Set(c.start);
        // Add returns the value after limiting, and the next line makes sure that the same value
        // was stored.
        EXPECT_EQ(Keys::RaceNumber.Add(c.add), c.after);
        EXPECT_EQ(Keys::RaceNumber.Get(), c.after);
    }
    Prefs::DeleteKey("RaceNumber");
    EXPECT_EQ(Keys::RaceNumber.Add(1), 2);  // from the readers' default 1
}

}  // namespace
}  // namespace game::test
