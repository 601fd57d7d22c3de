// The saved progress keys: names, defaults and the index builders.

#include "game/progress/keys.h"

#include <gtest/gtest.h>

#include "engine/storage/prefs.h"

namespace game {
namespace {

// Checks how progress is named and read in the preference store: the names that indexed builders
// produce, the defaults of an empty store, the values that count as true or usable, and the split
// of level numbers into themes. Typed key handles are compared with raw Prefs access under literal
// names, so both sides must agree. The store is shared, so it is emptied before and after each
// test.
class KeysTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

// These names are the save format: changing one orphans the progress stored under it.
// SelectedLevelUnlock joins its two numbers without a separator, so 12 and 2 give 122.
TEST_F(KeysTest, IndexedKeysAppendTheDecimalIndex) {
    struct Case {
        std::string built, expected;
    } cases[] = {
        {Keys::Car(3).name, "Car3"},
        {Keys::MogwitsCar(0).name, "MogwitsCar0"},
        {Keys::WheelID(4).name, "Wheel4ID"},
        {Keys::CarColorID(13).name, "CarColor13ID"},
        {Keys::MgwWheelID(1).name, "MgwWheel1ID"},
        {Keys::SelectedLevelUnlock(12, 2).name, "SelectedLevel122"},
        {Keys::SelectedLevelUnlock(6, 1).name, "SelectedLevel61"},
        {Keys::SelectedLevelUnlock(0, 0).name, "SelectedLevel00"},
        {Keys::StarCount(1, 4).name, "1_4_StarCount"},
        {Keys::Engine(12).name, "Engine12"},
        {Keys::FirstTimePlayed(23).name, "FirstTimePlayed23"},
        {Keys::MilesBest(5).name, "milesBest5"},
        {Keys::AvailableID(8).name, "AvailableID8"},
        {Keys::TryingLevel(2).name, "TryingLevel2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(KeysTest, AFreshStoreReadsTheTableDefaults) {
    EXPECT_EQ(Keys::Coins.Get(), 0);
    EXPECT_EQ(Keys::RentCount(5).Get(), 3);
    EXPECT_EQ(Keys::CharacterRentCount(2).Get(), 3);
    EXPECT_EQ(Keys::RaceNumber.Get(), 1);
    EXPECT_EQ(Keys::ThemeUnlocked.Get(), "False");
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 0.f);
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(1.f), 1.f);  // the one reader that passes 1
    EXPECT_TRUE(Keys::RV_FirstLaunchApp.Get());
    EXPECT_TRUE(Keys::GPGLoggedInBefore.Get());
    EXPECT_TRUE(Keys::GPGPlayerNames.Get().empty());
    EXPECT_EQ(Keys::Language.Get(), "English");
    // Nothing is cached: a write is seen by a handle made earlier.
    IntKey coins = Keys::Coins;
    // Written past the handle, under the raw name. The handle made earlier must still read 250.
    engine::Prefs::SetInt("Coins", 250);
    EXPECT_EQ(coins.Get(), 250);
}

TEST_F(KeysTest, OnlyFiveMeansUsable) {
    Keys::Car(0).Set(3);  // what the first run writes: counts as locked
    EXPECT_NE(Keys::Car(0).Get(), kUsable);
    Keys::Car(0).Set(5);
    EXPECT_EQ(Keys::Car(0).Get(), kUsable);
}

// Stricter than the usual rule that non-zero means true: a stored 2 reads as false, and Set(true)
// writes exactly 1.
TEST_F(KeysTest, PackageBooleansAreTrueOnlyForOne) {
    engine::Prefs::SetInt("GPGLoggedInBefore", 2);
    EXPECT_FALSE(Keys::GPGLoggedInBefore.Get());
    Keys::GPGLoggedInBefore.Set(true);
    EXPECT_EQ(engine::Prefs::GetInt("GPGLoggedInBefore"), 1);
}

TEST_F(KeysTest, LevelNumbering) {
    struct Case {
        int L, theme, inTheme;
        const char* scene;
    } cases[] = {{0, 0, 0, "Level0"},
                 {5, 0, 5, "Level5"},
                 {6, 1, 0, "Level6"},
                 {17, 2, 5, "Level17"},
                 {23, 3, 5, "Level23"}};
    // Six levels make a theme: level 17 is 17 / 6 = theme 2 with remainder 5.
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeOfLevel(c.L), c.theme);
        EXPECT_EQ(LevelInTheme(c.L), c.inTheme);
        EXPECT_EQ(LevelSceneName(c.L), c.scene);
    }
    EXPECT_EQ(Keys::LevelBestScore(3), &Keys::HillsTheme_BestScore);
    // An index without a best score gives null, so callers must check before they dereference.
    EXPECT_EQ(Keys::LevelBestScore(7), nullptr);
}

}  // namespace
}  // namespace game
